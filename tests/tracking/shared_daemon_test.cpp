// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking with the radio's rigctld shared with other programs: a logger
// that chooses the VFOs to read both, a second tracker on the same daemon,
// and a second radio for the uplink. Hamlib's dummy radio behind rigctld on
// free loopback ports, recording proxies in front where the test looks at
// what the program sent; the clock follows real time from a moment of a
// fast Doppler shift.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/hamlib_daemon.h"
#include "support/linked_tracker.h"
#include "support/loopback_peers.h"
#include "support/working_folder.h"

namespace ky {
namespace {

using namespace std::chrono_literals;

constexpr double kTypedDownlinkHz = 435.3e6;
constexpr double kTypedUplinkHz = 145.9e6;

// Without a transponder chosen a turn lies within 100 kHz of the frequency
// set; the Doppler shift at 145.9 MHz is under 4 kHz.
bool inUplinkPassband(double hz) { return std::fabs(hz - kTypedUplinkHz) <= 100e3; }
bool inDownlinkPassband(double hz) { return std::fabs(hz - kTypedDownlinkHz) <= 100e3; }

// The frequency a line of the log sets, for the commands that set one on
// the VFO `prefix` names ("F Sub ", "I "); nothing for other lines.
std::optional<double> frequencySet(const std::string& line, const std::string& prefix) {
  if (line.rfind(prefix, 0) != 0) return std::nullopt;
  return std::stod(line.substr(prefix.size()));
}

// Another program on the daemon, reading both VFOs every half second the
// way a logger does: the sub VFO chosen, read, the main one chosen again and
// read. It keeps what it read of the sub (the transmit) VFO.
class VfoSwitchingLogger {
 public:
  VfoSwitchingLogger(int port, bool namesVfo) : thread_([this, port, namesVfo] { run(port, namesVfo); }) {}
  ~VfoSwitchingLogger() {
    stop_ = true;
    thread_.join();
  }
  std::vector<double> transmitReadings() const {
    std::lock_guard lock(mutex_);
    return transmit_;
  }

 private:
  void run(int port, bool namesVfo) {
    DaemonSession session(port);
    const std::string read = namesVfo ? "f currVFO" : "f";
    for (auto next = std::chrono::steady_clock::now(); !stop_; next += 500ms) {
      session.ask("V Sub");
      const std::string sub = session.ask(read);
      session.ask("V Main");
      session.ask(read);
      {
        std::lock_guard lock(mutex_);
        transmit_.push_back(std::stod(sub));
      }
      std::this_thread::sleep_until(next + 500ms);
    }
  }

  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<double> transmit_;
  std::thread thread_;
};

class SharedDaemon : public testing::TestWithParam<bool> {};

// A logger that chooses VFOs on the same rigctld for a minute, at the top of
// a high pass: its choices are no dial turns (F7 keeps the frequencies as
// typed), the program never sends a transmit frequency outside the uplink's
// passband nor a receive frequency outside the downlink's, and the transmit
// VFO never holds one either (without -o, hardly ever for a moment).
// Without -o the readings of the other VFO are counted as left out.
TEST_P(SharedDaemon, ALoggerChoosingVfosIsNoTurnAndNoUplinkLeavesThePassband) {
  const bool namesVfo = GetParam();
  HamlibDaemon rigctld("rigctld", namesVfo ? std::vector<std::string>{"-o"} : std::vector<std::string>{});
  auto log = std::make_shared<CommandLog>();
  LoopbackServer proxy(recordingProxy(rigctld.port(), log));
  WorkingFolder folder;
  LinkedTracker t("", proxy.address());
  t.startRealTime(clockReadingOf(unixSecondsOf(t.topOfAHighPass()) - 30));
  ASSERT_TRUE(t.trackInRealTime([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && d->setReceiveHz > 0 && d->setTransmitHz > 0;
  }, 10s));
  {
    VfoSwitchingLogger logger(rigctld.port(), namesVfo);
    t.trackInRealTime([] { return false; }, 60s);
    const std::vector<double> seen = logger.transmitReadings();
    ASSERT_GE(seen.size(), 100u);
    int outside = 0;
    for (const double hz : seen) outside += inUplinkPassband(hz) ? 0 : 1;
    // Without -o a receive setting can still reach the transmit VFO in the
    // moment after the logger chose it, and the uplink sent with it puts it
    // right at once: a reading may catch that moment, rarely (more often on
    // a loaded machine, where the logger's own exchanges take longer), never
    // as a rule (a link that chose VFOs itself would put half of them out).
    EXPECT_LE(outside, namesVfo ? 0 : int(seen.size() / 20));
    std::cout << outside << " of " << seen.size() << " readings of the transmit VFO outside the passband\n";
  }
  const std::optional<DialReport> dial = t.program.equipment.dopplerOutput().dialReport();
  ASSERT_TRUE(dial.has_value());
  EXPECT_EQ(dial->tuning, 0u);
  if (namesVfo) {
    EXPECT_EQ(t.program.equipment.dopplerOutput().status().ignoredReadings, 0u);
  } else {
    EXPECT_GT(t.program.equipment.dopplerOutput().status().ignoredReadings, 0u);
  }

  int transmitSettings = 0, receiveSettings = 0;
  for (const CommandLog::Line& line : log->lines()) {
    SCOPED_TRACE(line.text);
    EXPECT_NE(line.text.rfind("V ", 0), 0u);
    if (const std::optional<double> hz = frequencySet(line.text, namesVfo ? "F Sub " : "I ")) {
      ++transmitSettings;
      EXPECT_TRUE(inUplinkPassband(*hz));
    }
    if (const std::optional<double> hz = frequencySet(line.text, namesVfo ? "F Main " : "F ")) {
      ++receiveSettings;
      EXPECT_TRUE(inDownlinkPassband(*hz));
    }
  }
  EXPECT_GT(receiveSettings, 100);
  EXPECT_GT(transmitSettings, 50);

  EXPECT_EQ(t.leave(), "");
  StationSettings read;
  ASSERT_EQ(readSettingsFile(read), SettingsRead::Good);
  EXPECT_EQ(read.downlinkMHz, 435.3);
  EXPECT_EQ(read.uplinkMHz, 145.9);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutVfoMode, SharedDaemon, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("VfoMode") : std::string("CurrentVfo");
                         });

// Two trackers of the same satellite on one rigctld -o, at the top of a
// high pass, and a turn of the dial the test makes: each takes the other's
// settings for no turn, both follow the test's turn, and what each would
// save at F7 is the typed frequencies moved by that turn alone, for fifteen
// seconds after it.
TEST(SharedDaemonTrackers, TwoTrackersOnOneDaemonFollowOnlyTheTestsTurn) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  LinkedTracker first("", rigctld.address());
  LinkedTracker second("", rigctld.address());
  const ClockReading start = clockReadingOf(unixSecondsOf(first.topOfAHighPass()) - 20);
  first.startRealTime(start);
  second.startRealTime(start);
  const auto trackBoth = [&](std::chrono::milliseconds length) {
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
      for (LinkedTracker* t : {&first, &second}) {
        t->syncClock();
        EXPECT_FALSE(runTrackingPass(trackingParts(t->program)).has_value());
      }
      std::this_thread::sleep_for(kIdlePassWait);
    }
  };
  trackBoth(15s);
  for (LinkedTracker* t : {&first, &second}) {
    EXPECT_EQ(t->program.settings.downlinkMHz, 435.3);
    EXPECT_EQ(t->program.settings.uplinkMHz, 145.9);
  }

  // The operator turns the dial 3 kHz up and holds it there a moment (a
  // turn that comes as one tracker reads the dial is set over by the other,
  // each setting the radio ten times a second), and turns again until both
  // have followed it.
  DaemonSession knob(rigctld.port());
  const double turnedMHz = 435.3 + 0.003;
  const auto bothFollowed = [&] {
    return std::fabs(first.program.settings.downlinkMHz - turnedMHz) < 100e-6 &&
           std::fabs(second.program.settings.downlinkMHz - turnedMHz) < 100e-6;
  };
  for (int tries = 0; tries < 10 && !bothFollowed(); ++tries) {
    for (int hold = 0; hold < 6; ++hold) {
      first.syncClock();
      const double dialHz = dialsFor(turnedMHz, 0, first.anglesAt(first.now()).rangeRateKmS).receiveDialHz;
      ASSERT_EQ(knob.ask("F Main " + std::to_string(static_cast<long long>(dialHz))), "RPRT 0");
      trackBoth(60ms);
    }
    trackBoth(1000ms);
  }
  ASSERT_TRUE(bothFollowed()) << std::setprecision(10) << first.program.settings.downlinkMHz << " "
                              << second.program.settings.downlinkMHz;
  trackBoth(15s);
  for (LinkedTracker* t : {&first, &second}) {
    // Within what the shift moves in the moment a tracker reads the turn
    // (each reads it, or the other's setting from it, a little later), the
    // two trackers' settings then a few hertz apart.
    const double rateHzS = t->dopplerRateHzS(t->h.clock.now());
    EXPECT_NEAR((t->program.settings.downlinkMHz - 435.3) * 1e6, 3000, 0.5 * rateHzS + 40);
    EXPECT_NEAR(t->program.settings.uplinkMHz - 145.9, t->program.settings.downlinkMHz - 435.3, 1e-9);
  }
  for (LinkedTracker* t : {&first, &second}) t->program.equipment.finish(kLinkExitWait);
}

// A second radio for the uplink (value 29): the first radio gets the
// downlink alone on the VFO it has in use, never split, and the second the
// uplink alone; a turn of the transmit radio's dial moves the uplink, and
// the downlink with it, to the first radio.
TEST(SharedDaemonTrackers, TwoRadiosEachGetOnlyTheirOwnFrequency) {
  HamlibDaemon receiver("rigctld", {"-o"}), transmitter("rigctld", {"-o"});
  auto receiverLog = std::make_shared<CommandLog>(), transmitterLog = std::make_shared<CommandLog>();
  LoopbackServer receiverProxy(recordingProxy(receiver.port(), receiverLog));
  LoopbackServer transmitterProxy(recordingProxy(transmitter.port(), transmitterLog));
  LinkedTracker t("", receiverProxy.address(), transmitterProxy.address());
  ASSERT_TRUE(t.trackUntil([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && d->setReceiveHz > 0 && d->setTransmitHz > 0 &&
           receiver.clientNumbers("f Main") == std::vector<double>{d->setReceiveHz} &&
           transmitter.clientNumbers("f Main") == std::vector<double>{d->setTransmitHz};
  }, 20s));
  const DialReport set = *t.program.equipment.dopplerOutput().dialReport();
  EXPECT_TRUE(inDownlinkPassband(set.setReceiveHz));
  EXPECT_TRUE(inUplinkPassband(set.setTransmitHz));
  EXPECT_FALSE(receiver.satelliteMode());
  EXPECT_FALSE(receiver.split());
  EXPECT_FALSE(transmitter.split());
  // The panel's TX is the second radio's.
  t.trackUntil([&] { return t.text(23, 4, 13) == "TX  " + std::to_string(std::llround(set.setTransmitHz)); }, 5s);
  EXPECT_EQ(t.text(23, 4, 13), "TX  " + std::to_string(std::llround(set.setTransmitHz)));

  // The operator turns the transmit radio's dial 5 kHz up.
  DaemonSession knob(transmitter.port());
  ASSERT_EQ(knob.ask("F Main " + std::to_string(static_cast<long long>(set.setTransmitHz + 5000))), "RPRT 0");
  ASSERT_TRUE(t.trackUntil([&] { return t.program.settings.uplinkMHz != 145.9; }, 10s));
  EXPECT_NEAR((t.program.settings.uplinkMHz - 145.9) * 1e6, 5000, 40);
  EXPECT_NEAR((t.program.settings.downlinkMHz - 435.3) * 1e6, 5000, 40);
  ASSERT_TRUE(t.trackUntil([&] {
    const std::vector<double> rx = receiver.clientNumbers("f Main");
    return rx.size() == 1 && std::fabs(rx[0] - t.program.radio.command.receiveHz) < 1;
  }, 10s));

  for (const auto& [lines, downlink] : {std::pair{receiverLog->lines(), true}, std::pair{transmitterLog->lines(), false}}) {
    int settings = 0;
    for (const CommandLog::Line& line : lines) {
      SCOPED_TRACE(line.text);
      EXPECT_NE(line.text[0], 'S');
      EXPECT_NE(line.text[0], 'I');
      EXPECT_EQ(line.text.rfind("F Sub", 0), std::string::npos);
      if (const std::optional<double> hz = frequencySet(line.text, "F Main ")) {
        ++settings;
        EXPECT_TRUE(downlink ? inDownlinkPassband(*hz) : inUplinkPassband(*hz));
      }
    }
    EXPECT_GT(settings, 0);
  }
  t.program.equipment.finish(kLinkExitWait);
}

// Another program tunes the receive VFO 150 kHz away (no transponder is
// chosen: a turn lies within 100 kHz): the reading is left out and counted,
// never a turn, and F7 writes the frequencies as typed.
TEST(SharedDaemonTrackers, ATuningFarFromTheFrequencySetNeverReachesTheSettings) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  WorkingFolder folder;
  LinkedTracker t("", rigctld.address());
  ASSERT_TRUE(t.trackUntil([&] {
    const std::optional<DialReport> d = t.program.equipment.dopplerOutput().dialReport();
    return d && d->setReceiveHz > 0 && rigctld.clientNumbers("f Main") == std::vector<double>{d->setReceiveHz};
  }, 10s));
  const double setHz = t.program.equipment.dopplerOutput().dialReport()->setReceiveHz;
  DaemonSession other(rigctld.port());
  ASSERT_EQ(other.ask("F Main " + std::to_string(static_cast<long long>(setHz + 150e3))), "RPRT 0");
  ASSERT_TRUE(t.trackUntil([&] { return t.program.equipment.dopplerOutput().status().ignoredReadings > 0; }, 10s));
  t.h.clock.advanceSeconds(2);
  t.trackUntil([] { return false; }, 1s);
  EXPECT_EQ(t.program.equipment.dopplerOutput().dialReport()->tuning, 0u);
  EXPECT_EQ(t.leave(), "");
  StationSettings read;
  ASSERT_EQ(readSettingsFile(read), SettingsRead::Good);
  EXPECT_EQ(read.downlinkMHz, 435.3);
  EXPECT_EQ(read.uplinkMHz, 145.9);
}

}  // namespace
}  // namespace ky
