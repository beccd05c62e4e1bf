// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking with the rotator and the radio on Hamlib links: Hamlib's dummy
// models behind rotctld and rigctld on free loopback ports, the clock fake
// (moved by hand, or following real time from a chosen moment).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "hardware/link_timing.h"
#include "radio/doppler.h"
#include "station/frequency_plan.h"
#include "orbit/instant_look_angles.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "platform/clock_text.h"
#include "platform/headless.h"
#include "calendar/unix_seconds.h"
#include "state/program.h"
#include "station/settings_file.h"
#include "support/hamlib_daemon.h"
#include "support/linked_tracker.h"
#include "support/loopback_peers.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"
#include "support/working_folder.h"
#include "format/format_using.h"
#include "text/main_panels.h"
#include "tracking/link_panel.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"
#include "shell/page_parts.h"

namespace ky {
namespace {

using namespace std::chrono_literals;
using Event = RecordingPort::Event;

TEST(TrackingLinks, TheRotatorArrivesAtTheTargetAndTheRadioIsTunedForTheShift) {
  HamlibDaemon rotctld("rotctld"), rigctld("rigctld", {"-o"});
  LinkedTracker t(rotctld.address(), rigctld.address());
  const LookAngles a = t.anglesAt(t.h.clock.now());

  // The rotator reports its way to the command, in its own degrees.
  const auto arrived = [&] {
    const std::optional<RotatorAngles> at = t.program.equipment.rotatorOutput().reportedPosition();
    const RotatorAngles& command = t.program.rotator.linkCommand;
    return at && std::fabs(at->azimuthDeg - command.azimuthDeg) < 0.5f &&
           std::fabs(at->elevationDeg - command.elevationDeg) < 0.5f;
  };
  ASSERT_TRUE(t.trackUntil(arrived));
  ASSERT_LT(a.elevationDeg, 5);
  // Below the horizon it waits at the next pass's AOS azimuth, at the lower
  // limit. The port's converters keep the command rule of the satellite's
  // own angles, as they always have: 310 degrees lies past the limit of 180.
  const std::optional<PlannedPass>& next = t.program.tracking.rotatorPlanner.plannedPass();
  ASSERT_TRUE(next.has_value());
  EXPECT_GT(next->aos, t.now());
  EXPECT_FLOAT_EQ(t.program.rotator.linkCommand.azimuthDeg, next->aosAzimuthDeg - 360);
  EXPECT_EQ(t.program.rotator.linkCommand.elevationDeg, 5);
  ASSERT_GT(a.azimuthDeg, 180);
  EXPECT_EQ(t.program.rotator.azimuthCommandDeg, 180);
  EXPECT_EQ(t.program.rotator.elevationCommandDeg, 5);  // the lower limit

  // The tracking screen shows where the rotator is, in the panel below the
  // Doppler panel, and both links' state. Within half a degree the dummy
  // still turns the last tenths, and the panel shows the reading of up to a
  // second before: the rotator a second client reads and the panel agree
  // once it stands.
  std::vector<double> position;
  ASSERT_TRUE(t.trackUntil([&] {
    position = rotctld.clientNumbers("p");
    return position.size() == 2 && t.text(17, 4, 9) == formatUsing("AZ ####.#", float(position[0])) &&
           t.text(18, 4, 9) == formatUsing("EL ####.#", float(position[1]));
  })) << t.text(17, 4, 9) << " " << t.text(18, 4, 9);
  EXPECT_NEAR(position[0], t.program.rotator.linkCommand.azimuthDeg, 0.5);
  EXPECT_NEAR(position[1], 5, 0.5);
  EXPECT_EQ(t.text(16, 3, 14), " Rotator:     ");  // one column off the edge
  EXPECT_EQ(t.text(20, 3, 14), " Radio:       ");
  ASSERT_TRUE(t.trackUntil([&] { return t.text(19, 3, 14) == " connected    " && t.text(21, 3, 14) == " connected    "; }))
      << t.text(19, 3, 14) << "|" << t.text(21, 3, 14);

  // The radio, in its satellite mode: receive and transmit frequencies
  // corrected, within one step.
  const LinkDoppler expected = dialsFor(435.3, 145.9, a.rangeRateKmS);
  ASSERT_TRUE(t.trackUntil([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && rigctld.receiveHz() == std::vector<double>{d->setReceiveHz} &&
           rigctld.subHz() == std::vector<double>{d->setTransmitHz};
  }));
  const DialReport set = *t.program.equipment.dopplerOutput().dialReport();
  EXPECT_NEAR(set.setReceiveHz, expected.receiveDialHz, 10);
  EXPECT_NEAR(set.setTransmitHz, expected.transmitDialHz, 10);
  EXPECT_TRUE(rigctld.satelliteMode());
  EXPECT_GT(std::fabs(expected.receiveDialHz - 435.3e6), 1000);  // there is a shift to correct
  EXPECT_TRUE(t.trackUntil([&] { return t.text(22, 4, 13) == "RX  " + std::to_string(std::llround(set.setReceiveHz)); }))
      << t.text(22, 4, 13);
  EXPECT_EQ(t.text(23, 4, 13), "TX  " + std::to_string(std::llround(set.setTransmitHz)));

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
  EXPECT_EQ(t.text(9, 7, 6),
            formatUsing("###.##", shownShiftKHz(frequencyPlanOf(t.program.settings), a.rangeRateKmS,
                                                ShiftFigure::Classic)));
  EXPECT_NE(t.program.doppler.meterValue, 0.5f);
}

TEST(TrackingLinks, ADaemonKilledMidPassLeavesTrackingRunningAndComesBack) {
  HamlibDaemon rotctld("rotctld"), rigctld("rigctld", {"-o"});
  LinkedTracker t(rotctld.address(), rigctld.address());
  ASSERT_TRUE(t.trackUntil([&] { return t.text(19, 4, 9) == "connected" && t.text(21, 4, 9) == "connected"; }));

  rotctld.stop();
  rigctld.stop();
  ASSERT_TRUE(t.trackUntil([&] { return t.text(19, 4, 3) == "off" && t.text(21, 4, 3) == "off"; }));
  EXPECT_EQ(t.text(17, 4, 9), "AZ   ----");  // no position while the link is down
  EXPECT_EQ(t.program.equipment.rotatorStatusText().rfind("off: ", 0), 0u);
  // The clock goes on and so does tracking.
  t.h.clock.advanceSeconds(1);
  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  EXPECT_EQ(t.text(3, 53, 8), timeText(t.h.clock.now()));

  rotctld.start();
  rigctld.start();
  ASSERT_TRUE(t.trackUntil([&] { return t.text(19, 4, 9) == "connected" && t.text(21, 4, 9) == "connected"; }));
  // The fresh daemons get the commands again.
  ASSERT_TRUE(t.trackUntil([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && rigctld.receiveHz() == std::vector<double>{d->setReceiveHz};
  }, 10s));
}

TEST(TrackingLinks, TheDialTunedByAnotherClientBecomesTheDownlink) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  LinkedTracker t("", rigctld.address());
  ASSERT_TRUE(t.trackUntil([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && d->setReceiveHz > 0 && rigctld.receiveHz() == std::vector<double>{d->setReceiveHz};
  }, 10s));
  const double setHz = t.program.equipment.dopplerOutput().dialReport()->setReceiveHz;
  const double uplinkBefore = t.program.settings.uplinkMHz;

  rigctld.client("F Main " + std::to_string(static_cast<long long>(setHz + 5000)));
  ASSERT_TRUE(t.trackUntil([&] { return t.program.settings.downlinkMHz != 435.3; }, 10s));
  const LookAngles a = t.anglesAt(t.h.clock.now());
  EXPECT_NEAR(t.program.settings.downlinkMHz, (setHz + 5000) / (1 - a.rangeRateKmS / kLightSpeedKmS) / 1e6, 4e-5);
  // A normal transponder: the uplink moves the same way, by the same 5 kHz.
  EXPECT_NEAR(double(t.program.settings.uplinkMHz) - double(uplinkBefore), 0.005, 2e-5);
  // The radio is left where the operator put it; the new uplink goes out.
  ASSERT_TRUE(t.trackUntil([&] {
    const std::vector<double> tx = rigctld.subHz();
    return tx.size() == 1 && std::fabs(tx[0] - t.program.radio.command.transmitHz) < 1;
  }, 10s));
  EXPECT_NEAR(rigctld.receiveHz()[0], setHz + 5000, 40);
}

// At the top of a high pass the Doppler shift moves hundreds of hertz a
// second: the radio follows it in steps of about the correction step, not
// once a second in jumps.
TEST(TrackingLinks, TheReceiveFrequencyMovesInSmallStepsAtTheTopOfAHighPass) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  LinkedTracker t("", rigctld.address());
  const ClockReading top = t.topOfAHighPass();
  const double rateHzS = t.dopplerRateHzS(top);
  ASSERT_GE(rateHzS, 200);
  t.startRealTime(clockReadingOf(unixSecondsOf(top) - 2));  // the top lies inside the time measured
  ASSERT_TRUE(t.trackInRealTime([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && d->setReceiveHz > 0;
  }, 5s));

  // A second client reads the receive frequency every tenth of a second.
  std::vector<double> readings;
  std::atomic<bool> reading{true};
  std::thread reader([&] {
    DaemonSession session(rigctld.port());
    auto next = std::chrono::steady_clock::now();
    while (reading && readings.size() < 40) {
      readings.push_back(session.number("f Main"));
      next += 100ms;
      std::this_thread::sleep_until(next);
    }
  });
  t.trackInRealTime([] { return false; }, 4200ms);
  reading = false;
  reader.join();
  ASSERT_GE(readings.size(), 40u);
  std::vector<double> steps;
  for (std::size_t i = 1; i < readings.size(); ++i) steps.push_back(std::fabs(readings[i] - readings[i - 1]));
  const int moves = int(std::count_if(steps.begin(), steps.end(), [](double step) { return step > 0; }));
  std::sort(steps.begin(), steps.end());
  const double spanHz = std::fabs(readings.back() - readings.front());
  EXPECT_GT(spanHz, 2 * rateHzS);  // four seconds of a fast shift were followed
  // Readings a tenth of a second apart differ by a fraction of a second's
  // shift, not by a second's worth at once. (Hamlib's dummy takes 20 ms a
  // command, so a setting with its reading and both VFOs takes a seventh of
  // a second.)
  EXPECT_LE(steps.back(), 0.4 * rateHzS + 10) << "rate " << rateHzS << " Hz/s";
  EXPECT_LE(steps[steps.size() / 2], 0.2 * rateHzS + 10);
  EXPECT_GE(moves, 15);
  // And the frequency is the one of its moment.
  DaemonSession session(rigctld.port());
  const double expectedHz = dialsFor(435.3, 145.9, t.anglesAt(t.now()).rangeRateKmS).receiveDialHz;
  EXPECT_NEAR(session.number("f Main"), expectedHz, 0.3 * rateHzS + 10);
}

// Turns of the dial at the top of a high pass, while the Doppler shift moves
// fastest: each followed and none turned back, and what they came to saved
// at the end. The operator turns a knob: a few clicks a little apart, each
// from what the radio shows. (A click that comes while the link is reading
// the dial, a fifth of the time against the dummy, which takes 20 ms a
// reading, can still be set over; the operator then turns again.)
TEST(TrackingLinks, EveryDialTurnAtTheTopOfAHighPassIsFollowedAndSaved) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  WorkingFolder folder;
  LinkedTracker t("", rigctld.address());
  const ClockReading top = t.topOfAHighPass();
  const double rateHzS = t.dopplerRateHzS(top);
  ASSERT_GE(rateHzS, 200);
  t.startRealTime(clockReadingOf(unixSecondsOf(top) - 5));
  DaemonSession knob(rigctld.port());
  ASSERT_TRUE(t.trackInRealTime([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && d->setReceiveHz > 0;
  }, 5s));
  const auto receiveFor = [&](double downlinkMHz) {
    return dialsFor(downlinkMHz, 0, t.anglesAt(t.now()).rangeRateKmS).receiveDialHz;
  };

  const double turnsHz[] = {3000, -2000, 4000, -1500, 2500, -3500, 1000, 2000};
  for (const double turnHz : turnsHz) {
    SCOPED_TRACE(turnHz);
    t.trackInRealTime([] { return false; }, 300ms);
    const double downlinkBeforeMHz = t.program.settings.downlinkMHz;
    for (int click = 0; click < 4; ++click) {
      // A click the link set over (it came as the link read the dial) is
      // made again, as the operator turns on when the radio jumps back.
      for (int tries = 0; tries < 3; ++tries) {
        const double dialHz = knob.number("f Main") + turnHz / 4;
        EXPECT_EQ(knob.ask("F Main " + std::to_string(static_cast<long long>(dialHz))), "RPRT 0");
        t.trackInRealTime([] { return false; }, 120ms);
        if (std::fabs(knob.number("f Main") - dialHz) < std::fabs(turnHz / 8)) break;
      }
    }
    // Where the knob left the radio, against where the Doppler alone would have.
    const double turnedHz = knob.number("f Main") - receiveFor(downlinkBeforeMHz);
    EXPECT_GT(std::fabs(turnedHz), 0.5 * std::fabs(turnHz)) << "the turn was set over";
    ASSERT_TRUE(t.trackInRealTime([&] { return t.program.settings.downlinkMHz != downlinkBeforeMHz; }, 3s));
    t.trackInRealTime([] { return false; }, 600ms);
    // The downlink moved by the turn, and the radio goes on from the dial.
    EXPECT_NEAR((double(t.program.settings.downlinkMHz) - downlinkBeforeMHz) * 1e6, turnedHz, 0.5 * rateHzS + 40);
    EXPECT_NEAR(knob.number("f Main"), receiveFor(t.program.settings.downlinkMHz), 0.3 * rateHzS + 40);
  }

  const StationSettings kept = t.program.settings;
  EXPECT_GT(std::fabs(double(kept.downlinkMHz) - double(435.3)), 1e-3);
  EXPECT_EQ(t.leave(), "");
  StationSettings read;
  ASSERT_EQ(readSettingsFile(read), SettingsRead::Good);
  // To the hertz, as the settings file keeps them.
  EXPECT_NEAR(read.downlinkMHz, kept.downlinkMHz, 0.5e-6);
  EXPECT_NEAR(read.uplinkMHz, kept.uplinkMHz, 0.5e-6);
  EXPECT_FALSE(rigctld.satelliteMode());  // the radio left as it was found
}

// A radio link whose readings are of no radio (a proxy answers them with
// what cannot be meant): tracking goes on, the panel shows it, and F7
// writes the frequencies as they were.
TEST(TrackingLinks, ReadingsThatCannotBeMeantLeaveTheFrequenciesAsTheyWere) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  WorkingFolder folder;
  auto rules = std::make_shared<ProxyRules>();
  auto count = std::make_shared<std::atomic<int>>(0);
  rules->answer = [count](const std::string& line) -> std::optional<std::string> {
    static const char* const kHostile[] = {"nan\n", "inf\n", "1e300\n", "1e40\n", "garbage\n"};
    if (!isFrequencyReading(line)) return std::nullopt;
    return std::string(kHostile[(*count)++ % 5]);
  };
  LoopbackServer proxy(hamlibProxy(rigctld.port(), rules));
  LinkedTracker t("", proxy.address());
  ASSERT_TRUE(t.trackUntil([&] { return t.program.equipment.dopplerOutput().status().ignoredReadings >= 5; }, 20s));
  // Tracking goes on: a new second is shown.
  t.h.clock.advanceSeconds(1);
  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  EXPECT_EQ(t.text(3, 53, 8), timeText(t.h.clock.now()));
  EXPECT_NE(t.text(20, 4, 13).find(" bad"), std::string::npos) << t.text(20, 4, 13);
  EXPECT_NE(t.program.equipment.radioStatusText().find(" readings ignored"), std::string::npos)
      << t.program.equipment.radioStatusText();
  EXPECT_EQ(t.program.settings.downlinkMHz, 435.3);
  EXPECT_EQ(t.program.settings.uplinkMHz, 145.9);

  EXPECT_EQ(t.leave(), "");
  StationSettings read;
  ASSERT_EQ(readSettingsFile(read), SettingsRead::Good);
  EXPECT_EQ(read.downlinkMHz, 435.3);
  EXPECT_EQ(read.uplinkMHz, 145.9);
}

// Frequencies as typed, to the hertz: on the radio, in the panel, and in the
// settings file after F7 and a new start.
TEST(TrackingLinks, FrequenciesAreKeptToTheHertz) {
  WorkingFolder folder;
  LinkedTracker t("", "1 none");
  t.program.settings.downlinkMHz = 10489.755;
  t.program.settings.uplinkMHz = 435.012345;
  ASSERT_TRUE(t.trackUntil([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && d->setTransmitHz > 0;
  }));
  const double rangeRateKmS = t.anglesAt(t.now()).rangeRateKmS;
  const LinkDoppler exact = dialsFor(10489.755, 435.012345, rangeRateKmS);
  const DialReport set = *t.program.equipment.dopplerOutput().dialReport();
  EXPECT_NEAR(set.setReceiveHz, exact.receiveDialHz, 1);
  EXPECT_NEAR(set.setTransmitHz, exact.transmitDialHz, 1);
  t.trackUntil([&] { return t.text(22, 4, 13) == "RX" + std::to_string(std::llround(set.setReceiveHz)); }, 5s);
  EXPECT_EQ(t.text(22, 4, 13), "RX" + std::to_string(std::llround(set.setReceiveHz)));  // 11 digits fit

  EXPECT_EQ(t.leave(), "");
  StationSettings read;
  ASSERT_EQ(readSettingsFile(read), SettingsRead::Good);
  EXPECT_EQ(read.downlinkMHz, 10489.755);
  EXPECT_EQ(read.uplinkMHz, 435.012345);
}

TEST(TrackingLinks, TheDirectFormWorksWithoutAnyDaemon) {
  LinkedTracker t("1 none", "1 none");
  ASSERT_TRUE(t.trackUntil([&] {
    const std::optional<RotatorAngles> at = t.program.equipment.rotatorOutput().reportedPosition();
    const std::optional<DialReport> dial = t.program.equipment.dopplerOutput().dialReport();
    return at && std::fabs(at->azimuthDeg - t.program.rotator.linkCommand.azimuthDeg) < 0.5f && dial &&
           dial->setReceiveHz > 0 && dial->dialHz == dial->setReceiveHz;
  }));
  // Several readings of the dial later, the transmit frequency has not been
  // taken for the operator's tuning.
  const std::uint64_t reading = t.program.equipment.dopplerOutput().dialReport()->readNumber;
  ASSERT_TRUE(t.trackUntil([&] { return t.program.equipment.dopplerOutput().dialReport()->readNumber >= reading + 3; }));
  EXPECT_EQ(t.program.settings.downlinkMHz, 435.3);
  EXPECT_EQ(t.program.settings.uplinkMHz, 145.9);
  EXPECT_EQ(t.program.equipment.dopplerOutput().dialReport()->tuning, 0u);
}

TEST(TrackingLinks, WithoutLinksTheScreenKeepsItsLeftStripEmpty) {
  LinkedTracker t("", "");
  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  for (int row = kLinkPanelFirstRow; row < kLinkPanelFirstRow + 8; ++row)
    EXPECT_EQ(t.text(row, 1, 20), std::string(20, ' '));
  EXPECT_EQ(int(t.h.screen.pixelAt(70, 290)), 7);  // the frame's grey, no panel
  EXPECT_EQ(int(t.h.screen.pixelAt(70, 360)), 7);
}

}  // namespace
}  // namespace ky
