// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/port_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "support/station_model.h"
#include "state/program.h"

namespace ky {
namespace {

using Event = RecordingPort::Event;
constexpr std::uint16_t kBase = 0x378;

// Drops the pauses and keeps the writes in their recorded order, so an index counts writes only.
std::vector<Event> writesOf(const std::vector<Event>& events) {
  std::vector<Event> writes;
  for (const Event& e : events)
    if (e.kind == Event::Write) writes.push_back(e);
  return writes;
}

struct Output {
  // Declared before program, whose initializer calls h.platform(); members are built in
  // declaration order.
  Headless h;
  Program program{h.platform()};
  explicit Output(float azCmdDeg = 0, float elCmdDeg = 0) {
    program.settings.lptAddress = kBase;
    program.rotator.azimuthCommandDeg = azCmdDeg;
    program.rotator.elevationCommandDeg = elCmdDeg;
  }
  StationModel station() const {
    // A fresh model replays the whole recording on each call, so counts start from zero and cover
    // everything sent so far.
    StationModel model;
    model.apply(h.port.events(), kBase);
    return model;
  }
};

TEST(PortOutput, TenWritesInOrderEachFollowedByAOneMillisecondPause) {
  struct Case {
    DopplerCode code;
    std::uint8_t firstControl;
  } cases[] = {{DopplerCode::Up, 12},
               {DopplerCode::Down, 0},
               {DopplerCode::Discharge, 4},
               {DopplerCode::Hold, 8},
               {static_cast<DopplerCode>(7), 8}};
  for (const Case& c : cases) {
    Output out(180, 45);
    outputToPort(portTarget(out.program), out.program.rotator, c.code);
    const std::vector<Event>& events = out.h.port.events();
    ASSERT_EQ(events.size(), 20u);
    const std::uint16_t ctl = kBase + 2;
    const RegisterWrite expected[10] = {{ctl, c.firstControl}, {ctl, 8},    {ctl, 10},
                                        {kBase, 128},          {ctl, 11},   {ctl, 10},
                                        {ctl, 8},              {kBase, 128}, {ctl, 9},
                                        {ctl, 8}};
    for (std::size_t i = 0; i < 10; ++i) {
      const Event& w = events[2 * i];
      const Event& p = events[2 * i + 1];
      EXPECT_EQ(w.kind, Event::Write) << "write " << i + 1;
      EXPECT_EQ(w.address, expected[i].address) << "write " << i + 1;
      EXPECT_EQ(w.value, expected[i].value) << "write " << i + 1;
      EXPECT_EQ(p.kind, Event::Pause) << "after write " << i + 1;
      EXPECT_EQ(p.duration, std::chrono::microseconds(1000)) << "after write " << i + 1;
    }
  }
}

// The pulse (writes 1 and 2) and the converter loads are timed by their
// pauses alone; the window gets its turn only after the last write.
TEST(PortOutput, OnlyThePauseAfterTheLastWriteKeepsTheWindowAlive) {
  HeadlessHost host;
  RecordingPort port(&host);
  Output out;
  // The target is built by hand so that the events go to the local port tied to host, not to the
  // one inside out.
  outputToPort(PortTarget{port, kBase}, out.program.rotator, DopplerCode::Up);
  std::vector<bool> held;
  for (const Event& e : port.events())
    if (e.kind == Event::Pause) held.push_back(e.held);
  EXPECT_EQ(held, (std::vector<bool>{true, true, true, true, true, true, true, true, true, false}));
  EXPECT_EQ(host.idles(), std::vector<std::chrono::microseconds>{std::chrono::milliseconds(1)});
}

TEST(PortOutput, ConverterBytesRoundToTheNearestStepAndKeepTheLowEightBits) {
  // The azimuth step is 360/255 degrees and the elevation step 90/255. So 1.4 is 0.99 steps and
  // gives 1, 0.17 is 0.48 and gives 0, and -1.5 is -1.06, rounded to -1.
  struct Case {
    float azimuthDeg, elevationDeg;
    std::uint8_t converterA, converterB;
  } cases[] = {
      {360, 90, 255, 255},      {180, 45, 128, 128},    {0, 0, 0, 0},
      {361.41177f, 90.352943f, 0, 0},  // both compute 256, of which 0 reaches the port
      {1.4f, 0.17f, 1, 0},      {-1.5f, -0.1f, 255, 0},  // -1 arrives as 255
  };
  for (const Case& c : cases) {
    Output out(c.azimuthDeg, c.elevationDeg);
    outputToPort(portTarget(out.program), out.program.rotator, DopplerCode::Hold);
    const StationModel station = out.station();
    // Cast to int so that a failure prints numbers instead of characters.
    EXPECT_EQ(int(station.converterA), int(c.converterA)) << c.azimuthDeg;
    EXPECT_EQ(int(station.converterB), int(c.converterB)) << c.elevationDeg;
  }
}

TEST(PortOutput, PulseLinesFollowTheCodeAndEndIdle) {
  struct Case {
    DopplerCode code;
    int up, down, discharges;
  } cases[] = {{DopplerCode::Up, 1, 0, 0},
               {DopplerCode::Down, 0, 1, 0},
               {DopplerCode::Discharge, 0, 0, 1},
               {DopplerCode::Hold, 0, 0, 0}};
  for (const Case& c : cases) {
    Output out(90, 30);
    outputToPort(portTarget(out.program), out.program.rotator, c.code);
    const StationModel station = out.station();
    EXPECT_EQ(station.upPulses, c.up) << int(c.code);
    EXPECT_EQ(station.downPulses, c.down) << int(c.code);
    EXPECT_EQ(station.discharges, c.discharges) << int(c.code);
    EXPECT_FALSE(station.upLine);
    EXPECT_FALSE(station.downLine);
    // 90 degrees is 63.75 steps, rounded to 64, and 30 degrees is exactly 85. The two differ, so
    // swapped converters would fail here.
    EXPECT_EQ(int(station.converterA), 64);
    EXPECT_EQ(int(station.converterB), 85);
  }
}

TEST(PortOutput, ParkingSendsTheRestingAnglesWithoutLimitsAndDischarges) {
  Output out(120, 40);
  out.program.settings.restAzimuthDeg = 350;
  out.program.settings.restElevationDeg = 0;
  out.program.settings.azimuthMaxDeg = 300;  // the rest position is not limited
  out.program.settings.elevationMinDeg = 10;

  parkRotator(outputsOf(out.program), out.program.settings, out.program.rotator);

  EXPECT_EQ(out.program.rotator.azimuthCommandDeg, 350);
  EXPECT_EQ(out.program.rotator.elevationCommandDeg, 0);
  const std::vector<Event> writes = writesOf(out.h.port.events());
  ASSERT_EQ(writes.size(), 10u);
  EXPECT_EQ(writes[0].value, 4);
  const StationModel station = out.station();
  // 350 degrees is 247.9 steps. Held to the 300 limit it would be about 212, and the elevation
  // held to 10 would give 28 instead of 0.
  EXPECT_EQ(int(station.converterA), 248);
  EXPECT_EQ(int(station.converterB), 0);
  EXPECT_EQ(station.discharges, 1);
}

// A port with no device behind it: writes go nowhere.
class SilentPort : public Port {
 public:
  void write(std::uint16_t, std::uint8_t) override { ++writes; }
  void pause(std::chrono::microseconds) override { ++pauses; }
  // This answer alone makes the output skip its pauses; the ten writes are still made.
  bool isActive() const override { return false; }
  int writes = 0, pauses = 0;
};

TEST(PortOutput, NothingIsTimedWhenThePortWritesNowhere) {
  Headless h;
  SilentPort silent;
  Program program(Platform{h.screen, h.host, h.clock, silent});
  outputToPort(portTarget(program), program.rotator, DopplerCode::Up);
  EXPECT_EQ(silent.writes, 10);
  EXPECT_EQ(silent.pauses, 0);
}

}  // namespace
}  // namespace ky
