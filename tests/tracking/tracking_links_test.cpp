// Tracking with the rotator and the radio on Hamlib links: Hamlib's dummy
// models behind rotctld and rigctld on free loopback ports, the clock fake.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "support/hamlib_daemon.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"
#include "hardware/radio_frequency.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "platform/clock_text.h"
#include "platform/headless.h"
#include "state/program.h"
#include "format/format_using.h"
#include "text/main_panels.h"
#include "tracking/link_panel.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"

namespace ky {
namespace {

using namespace std::chrono_literals;
using Event = RecordingPort::Event;

// A station under a pass of the fixture satellite, the equipment enabled.
struct LinkedTracker {
  Headless h;
  Program program{h.platform()};

  LinkedTracker(const std::string& rotatorAddress, const std::string& radioAddress) {
    program.settings = trackingStation();
    StationSettings& s = program.settings;
    s.downlinkMHz = 435.3f;
    s.uplinkMHz = 145.9f;
    s.elevationMinDeg = 5;
    s.meterSpanKHz = 20;
    s.rotatorEnabled = 1;
    s.restAzimuthDeg = 30;
    s.restElevationDeg = 10;
    s.rotatorAddress = rotatorAddress;
    s.radioAddress = radioAddress;
    program.satellite = loadSatellite(s);
    EXPECT_TRUE(program.satellite.has_value());
    program.equipment.followAddresses();
    // The dummy rotator starts at north and turns 6 degrees a second: a
    // moment with the satellite at a small azimuth keeps the wait short. It
    // is below the horizon then, so the elevation command stays at the
    // lower limit, which the dummy reaches from 0 as well.
    h.clock.set(momentNearNorth());
    drawPanels(h.screen);
    drawTrackingScreen(program);
  }

  LookAngles anglesAt(const ClockReading& r) const {
    return computeLookAngles(computeOrbitModel(stationPosition(program.settings), program.satellite->elements), dayNumberOf(r), 0, program.settings.downlinkMHz,
                             program.settings.uplinkMHz);
  }

  ClockReading momentNearNorth() const {
    for (int minute = 10 * 60; minute < 24 * 60; ++minute) {
      const ClockReading r{2026, 6, 21, minute / 60, minute % 60, 0};
      const LookAngles a = anglesAt(r);
      if (a.azimuthDeg > 10 && a.azimuthDeg < 40 && std::fabs(a.rangeRateKmS) > 2) return r;
    }
    ADD_FAILURE() << "no such moment that day";
    return {};
  }

  // Tracking passes, a few milliseconds of real time apart, until `done`.
  bool trackUntil(const std::function<bool()>& done, std::chrono::seconds limit = 30s) {
    return eventually([&] {
      EXPECT_FALSE(runTrackingPass(program).has_value());
      std::this_thread::sleep_for(5ms);
      return done();
    }, limit);
  }

  std::string text(int row, int column, std::size_t length) const { return textAt(h.screen, row, column, length); }
};

TEST(TrackingLinks, TheRotatorArrivesAtTheTargetAndTheRadioIsTunedForTheShift) {
  HamlibDaemon rotctld("rotctld"), rigctld("rigctld");
  LinkedTracker t(rotctld.address(), rigctld.address());
  const LookAngles a = t.anglesAt(t.h.clock.now());

  // The rotator reports its way to the command, which is the target within the step.
  ASSERT_TRUE(t.trackUntil([&] {
    const std::optional<RotatorAngles> at = t.program.equipment.rotator().reportedPosition();
    return at && std::fabs(at->azimuthDeg - t.program.rotator.azimuthCommandDeg) < 0.5f &&
           std::fabs(at->elevationDeg - t.program.rotator.elevationCommandDeg) < 0.5f;
  }));
  ASSERT_LT(a.elevationDeg, 5);
  EXPECT_NEAR(t.program.rotator.azimuthCommandDeg, a.azimuthDeg, 2);
  EXPECT_EQ(t.program.rotator.elevationCommandDeg, 5);  // the lower limit
  const std::vector<double> position = rotctld.clientNumbers("p");
  ASSERT_EQ(position.size(), 2u);
  EXPECT_NEAR(position[0], a.azimuthDeg, 2 + 0.5);
  EXPECT_NEAR(position[1], 5, 0.5);

  // The tracking screen shows where the rotator is, in the panel below the
  // Doppler panel, and both links' state.
  t.trackUntil([&] { return t.text(17, 4, 9) == formatUsing("AZ ####.#", float(position[0])); }, 5s);
  EXPECT_EQ(t.text(16, 3, 14), " Rotator:     ");  // one column off the edge
  EXPECT_EQ(t.text(17, 4, 9), formatUsing("AZ ####.#", float(position[0])));
  EXPECT_EQ(t.text(18, 4, 9), formatUsing("EL ####.#", float(position[1])));
  EXPECT_EQ(t.text(19, 3, 14), " connected    ");
  EXPECT_EQ(t.text(20, 3, 14), " Radio:       ");
  EXPECT_EQ(t.text(21, 3, 14), " connected    ");

  // The radio: receive and transmit frequencies corrected, within one step.
  const RadioTuning expected = dopplerTuning(435.3f, 145.9f, a.rangeRateKmS);
  ASSERT_TRUE(t.trackUntil([&] { return rigctld.receiveHz() == std::vector<double>{t.program.radio.command.receiveHz}; }, 10s));
  const std::vector<double> tx = rigctld.transmitHz();
  ASSERT_EQ(tx.size(), 1u);
  EXPECT_NEAR(rigctld.receiveHz()[0], expected.receiveHz, 10);
  EXPECT_NEAR(tx[0], expected.transmitHz, 10);
  EXPECT_GT(std::fabs(expected.receiveHz - 435.3e6), 1000);  // there is a shift to correct

  // No pulses on the port's lines while the radio follows the shift; the
  // meter and "fd" still show it.
  const std::vector<Event>& events = t.h.port.events();
  int outputs = 0;
  for (std::size_t i = 0, writes = 0; i < events.size(); ++i) {
    if (events[i].kind != Event::Write) continue;
    if (writes++ % 10 == 0) {
      ++outputs;
      EXPECT_EQ(events[i].value, 8) << "a pulse in output " << outputs;
    }
  }
  EXPECT_GT(outputs, 10);
  EXPECT_EQ(t.text(9, 7, 6), formatUsing("###.##", a.dopplerKHz));
  EXPECT_NE(t.program.doppler.meterValue, 0.5f);
}

TEST(TrackingLinks, ADaemonKilledMidPassLeavesTrackingRunningAndComesBack) {
  HamlibDaemon rotctld("rotctld"), rigctld("rigctld");
  LinkedTracker t(rotctld.address(), rigctld.address());
  ASSERT_TRUE(t.trackUntil([&] { return t.text(19, 4, 9) == "connected" && t.text(21, 4, 9) == "connected"; }));

  rotctld.stop();
  rigctld.stop();
  ASSERT_TRUE(t.trackUntil([&] { return t.text(19, 4, 3) == "off" && t.text(21, 4, 3) == "off"; }));
  EXPECT_EQ(t.text(17, 4, 9), "AZ   ----");  // no position while the link is down
  EXPECT_EQ(t.program.equipment.rotatorStatusText().rfind("off: ", 0), 0u);
  // The clock goes on and so does tracking.
  t.h.clock.advanceSeconds(1);
  ASSERT_FALSE(runTrackingPass(t.program).has_value());
  EXPECT_EQ(t.text(3, 53, 8), timeText(t.h.clock.now()));

  rotctld.start();
  rigctld.start();
  ASSERT_TRUE(t.trackUntil([&] { return t.text(19, 4, 9) == "connected" && t.text(21, 4, 9) == "connected"; }));
  // The fresh daemons get the commands again.
  ASSERT_TRUE(t.trackUntil([&] { return rigctld.receiveHz() == std::vector<double>{t.program.radio.command.receiveHz}; }, 10s));
}

TEST(TrackingLinks, TheDialTunedByAnotherClientBecomesTheDownlink) {
  HamlibDaemon rigctld("rigctld");
  LinkedTracker t("", rigctld.address());
  ASSERT_TRUE(t.trackUntil([&] { return rigctld.receiveHz() == std::vector<double>{t.program.radio.command.receiveHz}; }, 10s));
  const double setHz = t.program.radio.command.receiveHz;
  const float uplinkBefore = t.program.settings.uplinkMHz;

  rigctld.client("F " + std::to_string(static_cast<long long>(setHz + 5000)));
  ASSERT_TRUE(t.trackUntil([&] { return t.program.settings.downlinkMHz != 435.3f; }, 10s));
  const LookAngles a = t.anglesAt(t.h.clock.now());
  EXPECT_NEAR(t.program.settings.downlinkMHz, (setHz + 5000) / (1 - a.rangeRateKmS / kLightSpeedKmS) / 1e6, 2e-5);
  // A normal transponder: the uplink moves the same way, by the same 5 kHz.
  EXPECT_NEAR(double(t.program.settings.uplinkMHz) - double(uplinkBefore), 0.005, 2e-5);
  // The radio is left where the operator put it; the new uplink goes out.
  ASSERT_TRUE(t.trackUntil([&] {
    const std::vector<double> tx = rigctld.transmitHz();
    return tx.size() == 1 && std::fabs(tx[0] - t.program.radio.command.transmitHz) < 1;
  }, 10s));
  EXPECT_NEAR(rigctld.receiveHz()[0], setHz + 5000, 10);
}

TEST(TrackingLinks, TheDirectFormWorksWithoutAnyDaemon) {
  LinkedTracker t("1 none", "1 none");
  ASSERT_TRUE(t.trackUntil([&] {
    const std::optional<RotatorAngles> at = t.program.equipment.rotator().reportedPosition();
    const std::optional<DialReport> dial = t.program.equipment.doppler().dial();
    return at && std::fabs(at->azimuthDeg - t.program.rotator.azimuthCommandDeg) < 0.5f && dial &&
           dial->dialHz == t.program.radio.command.receiveHz;
  }));
  // Several readings of the dial later, the split transmit frequency has not
  // been taken for the operator's tuning.
  const std::uint64_t reading = t.program.equipment.doppler().dial()->readNumber;
  ASSERT_TRUE(t.trackUntil([&] { return t.program.equipment.doppler().dial()->readNumber >= reading + 3; }));
  EXPECT_EQ(t.program.settings.downlinkMHz, 435.3f);
  EXPECT_EQ(t.program.settings.uplinkMHz, 145.9f);
  EXPECT_EQ(t.program.equipment.doppler().dial()->dialHz, t.program.radio.command.receiveHz);
}

TEST(TrackingLinks, WithoutLinksTheScreenKeepsItsLeftStripEmpty) {
  LinkedTracker t("", "");
  ASSERT_FALSE(runTrackingPass(t.program).has_value());
  for (int row = kLinkPanelFirstRow; row < kLinkPanelFirstRow + 6; ++row)
    EXPECT_EQ(t.text(row, 1, 20), std::string(20, ' '));
  EXPECT_EQ(int(t.h.screen.pixelAt(70, 290)), 7);  // the frame's grey, no panel
}

}  // namespace
}  // namespace ky
