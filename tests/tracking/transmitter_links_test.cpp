// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking a satellite's transmitter on a real rigctld with Hamlib's dummy
// radio, on a free loopback port: a second client turns the dial during a
// pass whose clock runs faster than real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "calendar/unix_seconds.h"
#include "orbit/instant_look_angles.h"
#include "hardware/link_timing.h"
#include "platform/headless.h"
#include "radio/doppler.h"
#include "shell/page_parts.h"
#include "state/program.h"
#include "station/frequency_plan.h"
#include "station/satellite_memory.h"
#include "station/settings_file.h"
#include "support/hamlib_daemon.h"
#include "support/loopback_peers.h"
#include "support/real_time_tracking.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"
#include "support/transmitter_fixture.h"
#include "support/working_folder.h"
#include "text/main_panels.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"

namespace ky {
namespace {

using namespace std::chrono_literals;

// RS-44's inverting transponder: what the satellite hears plus what it
// sends stays uplink_low + downlink_high wherever the operator is.
constexpr double kRs44SumHz = 145935000.0 + 435670000.0;

// The tracking station with RS-44 (the fixture satellite under its number)
// and its transmitters in a fresh station folder, the radio on a link, the
// equipment enabled, the clock running some times faster than real time
// from a moment in a pass.
struct TransmitterLink {
  WorkingFolder folder;
  Headless h;
  Program program{h.platform()};

  TransmitterLink(const std::string& radioAddress, const SatelliteMemory& memory, const std::string& name = "RS-44",
                  long number = 44909, const std::string& transmitRadioAddress = "") {
    folder.put("satellite.tle", renumberedFixtureSatellite(name, number));
    folder.put(kDefaultTransmittersFile, transmitterFixtureText());
    StationSettings& s = program.settings;
    s = trackingStation(name);
    s.elementFileName = "satellite.tle";
    s.transmitRadioAddress = transmitRadioAddress;
    s.downlinkMHz = 435.3;
    s.uplinkMHz = -145.9;
    s.rotatorEnabled = 1;
    s.radioAddress = radioAddress;
    program.satellite = loadSatellite(s);
    EXPECT_TRUE(program.satellite.has_value());
    program.satellites[number] = memory;
    configureEquipment(program);
    drawPanels(h.screen);
  }

  // From now on the clock runs from `start`, `speed` times real time.
  void startClock(const ClockReading& start, double clockSpeed) {
    time_.start(h.clock, start, clockSpeed);
    drawTrackingScreen(trackingParts(program));
    tuneSatelliteInForce(trackingParts(program));
  }
  void syncClock() { time_.sync(h.clock); }
  // Passes at the program's own pace until `done` or `limit` of real time.
  bool track(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return trackInRealTime(program, h.clock, time_, done, limit);
  }
  void trackFor(std::chrono::milliseconds length) {
    track([] { return false; }, length);
  }

  double rangeRateNow() {
    return program.satellite->ephemeris.at(instantOf(h.clock.now())).angles.rangeRateKmS;
  }
  // The dials the plan of the tuning gives now.
  LinkDoppler dialsNow() {
    return linkDoppler(frequencyPlanOf(program.settings, program.tuning), rangeRateNow());
  }
  SatelliteFrequencies frequencies() const { return frequenciesInUse(program.tuning, program.settings); }

  // The first line of what a client of the daemon reads: a mode, a tone.
  static std::string firstLine(const HamlibDaemon& daemon, const std::string& command) {
    const std::string out = daemon.client(command);
    return out.substr(0, out.find('\n'));
  }

  // The first second of the day after 10:00 at which RS-44 stands above 30
  // degrees and comes closer fast.
  ClockReading highInAPass() const {
    for (long second = 10 * 3600; second < 24 * 3600; second += 10) {
      const ClockReading r = clockReadingOf(unixSecondsOf({2026, 6, 21, 0, 0, 0}) + second);
      const LookAngles a = program.satellite->ephemeris.at(instantOf(r)).angles;
      if (a.elevationDeg > 30 && a.rangeRateKmS < -1) return r;
    }
    ADD_FAILURE() << "no such moment that day";
    return {};
  }

  // The operator turns the dial by `turnHz` until `followed`. A click that
  // comes between the link's reading of the dial and its setting is set
  // over (the radio's own limit): the operator clicks again.
  bool turnDial(DaemonSession& knob, double turnHz, const std::function<bool()>& followed) {
    for (int click = 0; click < 5; ++click) {
      EXPECT_EQ(knob.ask("F Main " + std::to_string(std::llround(knob.number("f Main") + turnHz))), "RPRT 0");
      if (track(followed, 1500ms)) return true;
    }
    return false;
  }

  // The end as F7 makes it: the settings and the satellites' memory
  // written, the links closed.
  void leave() {
    EXPECT_TRUE(writeSettings(program.settings).ok());
    EXPECT_TRUE(writeSatelliteMemories(program.satellites).ok());
    program.equipment.finish(kLinkExitWait);
  }

 private:
  RealTimeClock time_;
};

SatelliteMemory rs44Chosen() {
  SatelliteMemory memory;
  memory.transmitterUuid = "Rs44LinearTransponderA";
  memory.passbandPlaceHz = 20000;
  return memory;
}

TEST(TransmitterLinks, DialTurnsDuringASpedUpPassMoveThePlaceAndTheUplinkFollowsAcrossTheTransponder) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  TransmitterLink t(rigctld.address(), rs44Chosen());
  t.startClock(t.highInAPass(), 4);
  ASSERT_TRUE(t.track([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && d->setReceiveHz > 0 && d->setTransmitHz > 0;
  }, 10s));
  EXPECT_EQ(t.program.tuning.placeHz, 20000);
  // The transponder's modes: USB down, LSB up (on the sub VFO, rigctld -o).
  ASSERT_TRUE(eventually([&] { return TransmitterLink::firstLine(rigctld, "m Sub") == "LSB"; }, 5s));
  EXPECT_EQ(TransmitterLink::firstLine(rigctld, "m Main"), "USB");

  DaemonSession knob(rigctld.port());
  for (const double turnHz : {3000.0, -7000.0, 12000.0, -2500.0, 5000.0}) {
    SCOPED_TRACE(turnHz);
    const double placeBefore = t.program.tuning.placeHz;
    ASSERT_TRUE(t.turnDial(knob, turnHz, [&] { return t.program.tuning.placeHz != placeBefore; }));
    // The place moved by the turn (give or take the Doppler shift's move
    // while the turn was taken), inside the passband.
    EXPECT_NEAR(t.program.tuning.placeHz - placeBefore, turnHz, 300);
    const SatelliteFrequencies f = t.frequencies();
    EXPECT_NEAR(f.downlinkHz + f.uplinkHz, kRs44SumHz, 10);
    EXPECT_FALSE(t.program.tuning.outside);
    // The memory keeps the place at once; values 6 and 7 stay as typed.
    EXPECT_EQ(t.program.satellites.at(44909).passbandPlaceHz, t.program.tuning.placeHz);
    EXPECT_EQ(t.program.settings.downlinkMHz, 435.3);
    EXPECT_EQ(t.program.settings.uplinkMHz, -145.9);
    // The transmit VFO follows to the uplink of the new place.
    ASSERT_TRUE(t.track([&] {
      const std::vector<double> tx = rigctld.subHz();
      return tx.size() == 1 && std::fabs(tx[0] - t.dialsNow().transmitDialHz) < 200;
    }, 5s));
  }

  // After F7 the next start finds the satellite where the operator left it.
  const double leftAt = t.program.tuning.placeHz;
  t.leave();
  const SatelliteMemoriesRead read = readSatelliteMemories();
  ASSERT_FALSE(read.failure) << read.failure->what;
  EXPECT_EQ(read.memories.at(44909).passbandPlaceHz, leftAt);
  StationSettings settings;
  ASSERT_EQ(readSettingsFile(settings), SettingsRead::Good);
  EXPECT_EQ(settings.downlinkMHz, 435.3);
  EXPECT_EQ(settings.uplinkMHz, -145.9);
}

TEST(TransmitterLinks, ATurnPastTheEdgeIsFollowedToTheEdgeAndFurtherIsNoTurn) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  SatelliteMemory memory = rs44Chosen();
  memory.passbandPlaceHz = 58000;
  TransmitterLink t(rigctld.address(), memory);
  t.startClock(t.highInAPass(), 1);
  ASSERT_TRUE(t.track([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && d->setReceiveHz > 0;
  }, 10s));
  DaemonSession knob(rigctld.port());
  // 20 kHz past the top edge.
  ASSERT_TRUE(t.turnDial(knob, 22000, [&] { return t.program.tuning.outside; }));
  EXPECT_EQ(t.program.tuning.placeHz, 60000);
  EXPECT_NEAR(t.frequencies().uplinkHz, 145935000, 1);
  t.trackFor(300ms);
  EXPECT_NE(screenText(t.h.screen).find("outside the passband"), std::string::npos);

  // 80 kHz past it: no turn. The place stays, and the radio is tuned back.
  const double heardHz = t.frequencies().downlinkHz;
  EXPECT_EQ(knob.ask("F Main " + std::to_string(std::llround(knob.number("f Main") + 60000))), "RPRT 0");
  ASSERT_TRUE(t.track([&] { return std::fabs(knob.number("f Main") - t.dialsNow().receiveDialHz) < 500; }, 10s));
  EXPECT_EQ(t.program.tuning.placeHz, 60000);
  EXPECT_NEAR(t.frequencies().downlinkHz, heardHz, 1);
  EXPECT_EQ(t.program.settings.downlinkMHz, 435.3);
}

TEST(TransmitterLinks, TheBeaconKeyTunesTheBeaconAndBack) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  TransmitterLink t(rigctld.address(), rs44Chosen());
  t.startClock(t.highInAPass(), 4);
  const auto receiverAt = [&](double satelliteHz) {
    return t.track([&] {
      const std::vector<double> rx = rigctld.receiveHz();
      const double expectedHz = t.dialsNow().receiveDialHz;
      return std::fabs(t.frequencies().downlinkHz - satelliteHz) < 1 && rx.size() == 1 &&
             std::fabs(rx[0] - expectedHz) < 200;
    }, 10s);
  };
  ASSERT_TRUE(receiverAt(435630000));
  EXPECT_FALSE(handleTrackingKey(trackingParts(t.program), "b", 0).has_value());
  ASSERT_TRUE(receiverAt(435605000)) << "the CW beacon";
  EXPECT_FALSE(handleTrackingKey(trackingParts(t.program), "b", 0).has_value());
  ASSERT_TRUE(receiverAt(435630000)) << "back at the place";
  EXPECT_EQ(t.program.tuning.placeHz, 20000);
}

TEST(TransmitterLinks, SO50IsWorkedInFMWithItsToneOnTheTransmitVfo) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  auto log = std::make_shared<CommandLog>();
  LoopbackServer proxy{recordingProxy(rigctld.port(), log)};
  SatelliteMemory memory;
  memory.transmitterUuid = "So50FmRepeaterK8mWq3Za";
  memory.ctcssHz = 67.0;
  TransmitterLink t(proxy.address(), memory, "SO-50", 27607);
  t.startClock(t.highInAPass(), 1);
  const auto sent = [&](const std::string& text) {
    for (const CommandLog::Line& line : log->lines())
      if (line.text == text) return true;
    return false;
  };
  // FM on both VFOs; the tone with C and U TONE 1 on the transmit (sub) VFO.
  ASSERT_TRUE(t.track([&] { return sent("U Sub TONE 1"); }, 10s));
  for (const char* line : {"M Main FM -1", "M Sub FM -1", "C Sub 670"}) EXPECT_TRUE(sent(line)) << line;
  EXPECT_EQ(TransmitterLink::firstLine(rigctld, "m Main"), "FM");
  EXPECT_EQ(TransmitterLink::firstLine(rigctld, "m Sub"), "FM");
  // Tuned as typed frequencies are: the repeater's, Doppler-corrected.
  ASSERT_TRUE(t.track([&] {
    const std::vector<double> rx = rigctld.receiveHz(), tx = rigctld.subHz();
    return rx.size() == 1 && tx.size() == 1 && std::fabs(rx[0] - t.dialsNow().receiveDialHz) < 200 &&
           std::fabs(tx[0] - t.dialsNow().transmitDialHz) < 200;
  }, 10s));
  EXPECT_NEAR(t.frequencies().downlinkHz, 436795000, 1);
  EXPECT_NEAR(t.frequencies().uplinkHz, 145850000, 1);
}

// A receiver and a transmitter, each behind its own rigctld: the downlink
// goes to the first alone, the uplink to the second alone, each in its mode.
TEST(TransmitterLinks, TwoRadiosEachGetOnlyTheirOwnFrequency) {
  HamlibDaemon receiver("rigctld", {"-o"}), transmitter("rigctld", {"-o"});
  // The VFOs neither radio is to be tuned on, as they stand before.
  const std::vector<double> receiverSub = receiver.subHz(), transmitterSub = transmitter.subHz();
  TransmitterLink t(receiver.address(), rs44Chosen(), "RS-44", 44909, transmitter.address());
  t.startClock(t.highInAPass(), 1);
  ASSERT_TRUE(t.track([&] {
    const std::vector<double> rx = receiver.receiveHz(), tx = transmitter.clientNumbers("f Main");
    return rx.size() == 1 && tx.size() == 1 && std::fabs(rx[0] - t.dialsNow().receiveDialHz) < 200 &&
           std::fabs(tx[0] - t.dialsNow().transmitDialHz) < 200;
  }, 10s));
  t.trackFor(500ms);
  EXPECT_EQ(receiver.subHz(), receiverSub) << "the receiver got an uplink";
  EXPECT_EQ(transmitter.subHz(), transmitterSub);
  EXPECT_FALSE(receiver.satelliteMode());
  EXPECT_EQ(TransmitterLink::firstLine(receiver, "m Main"), "USB");
  EXPECT_EQ(TransmitterLink::firstLine(transmitter, "m Main"), "LSB");

  // The transmitter's dial turned up by 5 kHz: on the inverting transponder
  // the place goes down by as much, and the receiver follows.
  DaemonSession knob(transmitter.port());
  ASSERT_TRUE(t.turnDial(knob, 5000, [&] { return t.program.tuning.placeHz != 20000; }));
  EXPECT_NEAR(t.program.tuning.placeHz, 15000, 300);
  EXPECT_NEAR(t.frequencies().downlinkHz + t.frequencies().uplinkHz, kRs44SumHz, 10);
  ASSERT_TRUE(t.track([&] {
    const std::vector<double> rx = receiver.receiveHz();
    return rx.size() == 1 && std::fabs(rx[0] - t.dialsNow().receiveDialHz) < 200;
  }, 10s));
  EXPECT_EQ(t.program.settings.uplinkMHz, -145.9);
}

}  // namespace
}  // namespace ky
