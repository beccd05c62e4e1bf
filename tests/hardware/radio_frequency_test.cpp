// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/radio_frequency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ky {
namespace {

StationSettings radioSettings(float downlinkMHz, float uplinkMHz, float stepHz = 10) {
  StationSettings s;
  s.downlinkMHz = downlinkMHz;
  s.uplinkMHz = uplinkMHz;
  s.dopplerStepHz = stepHz;
  return s;
}

TEST(RadioFrequency, TuningFollowsTheRangeRate) {
  // Approaching at 5 km/s: the downlink is heard higher, the uplink is sent lower...
  // with the sign of the range rate: negative when approaching.
  const RadioTuning t = dopplerTuning(435.3f, 145.9f, -5);
  EXPECT_NEAR(t.receiveHz, double(435.3f) * 1e6 * (1 + 5 / kLightSpeedKmS), 0.5);
  EXPECT_NEAR(t.transmitHz, double(145.9f) * 1e6 * (1 - 5 / kLightSpeedKmS), 0.5);
  EXPECT_NEAR(t.receiveHz - double(435.3f) * 1e6, 7260, 1);  // 435.3 MHz x 5 / c
  EXPECT_EQ(t.receiveHz, std::round(t.receiveHz));  // whole hertz

  // An inverting transponder's uplink is given negative: the radio gets its size.
  EXPECT_EQ(dopplerTuning(435.3f, -145.9f, 3).transmitHz, dopplerTuning(435.3f, 145.9f, 3).transmitHz);
  // No uplink, no transmit frequency; no downlink, no receive frequency.
  EXPECT_EQ(dopplerTuning(435.3f, 0, 3).transmitHz, 0);
  EXPECT_EQ(dopplerTuning(0, 145.9f, 3).receiveHz, 0);
}

TEST(RadioFrequency, ANewFrequencyIsCommandedOnlyAStepAway) {
  const StationSettings s = radioSettings(435.3f, 145.9f, 100);
  RadioState radio;
  updateRadioCommand(radio, s, 0);
  const RadioTuning first = radio.command;
  EXPECT_EQ(first.receiveHz, dopplerTuning(435.3f, 145.9f, 0).receiveHz);
  EXPECT_EQ(first.transmitHz, dopplerTuning(435.3f, 145.9f, 0).transmitHz);
  EXPECT_EQ(first.dialToleranceHz, 100);  // the step, for the dial

  // 0.05 km/s moves the downlink by 72.6 Hz and the uplink by 24.3 Hz: both stay.
  updateRadioCommand(radio, s, 0.05f);
  EXPECT_EQ(radio.command, first);
  // 0.07 km/s: 101.6 Hz on the downlink moves it; 34 Hz on the uplink does not.
  updateRadioCommand(radio, s, 0.07f);
  EXPECT_EQ(radio.command.receiveHz, dopplerTuning(435.3f, 145.9f, 0.07f).receiveHz);
  EXPECT_EQ(radio.command.transmitHz, first.transmitHz);

  // A step of 0 follows every change.
  RadioState fine;
  updateRadioCommand(fine, radioSettings(435.3f, 145.9f, 0), 0.001f);
  EXPECT_EQ(fine.command.receiveHz, dopplerTuning(435.3f, 145.9f, 0.001f).receiveHz);
  EXPECT_EQ(fine.command.dialToleranceHz, 10);  // never below 10 Hz
}

TEST(RadioFrequency, FrequenciesAreExactToTheHertz) {
  // Kept as typed in 64 bits: no hertz lost on the way to the radio.
  EXPECT_EQ(dopplerTuning(10489.755, 0, 0).receiveHz, 10489755000.0);
  EXPECT_EQ(dopplerTuning(435.012345, 145.987654, 0).receiveHz, 435012345.0);
  EXPECT_EQ(dopplerTuning(435.012345, 145.987654, 0).transmitHz, 145987654.0);
}

struct JudgedReading {
  const char* what;
  double readingHz;
  double baselineHz;
  DialReading expected;
};

TEST(RadioFrequency, AReadingIsAsSetTunedOrLeftOut) {
  const double setHz = 435301234, transmitHz = 145899876, toleranceHz = 10;
  const double inf = std::numeric_limits<double>::infinity();
  const JudgedReading cases[] = {
      {"as set", setHz, setHz, DialReading::AsSet},
      {"within the tolerance", setHz + 10, setHz, DialReading::AsSet},
      {"tuned up", setHz + 5000, setHz, DialReading::Tuned},
      {"tuned down", setHz - 5000, setHz, DialReading::Tuned},
      {"the transmit frequency shown while transmitting", transmitHz + 3, setHz, DialReading::AsSet},
      {"nothing set yet", 145e6, 0, DialReading::AsSet},
      {"farther than any transponder", setHz + 1.5e6, setHz, DialReading::Ignored},
      {"not a number", std::nan(""), setHz, DialReading::Ignored},
      {"infinite", inf, setHz, DialReading::Ignored},
      {"minus infinite", -inf, 0, DialReading::Ignored},
      {"1e300", 1e300, setHz, DialReading::Ignored},
      {"1e40, with nothing set", 1e40, 0, DialReading::Ignored},
      {"zero", 0, setHz, DialReading::Ignored},
      {"negative", -setHz, setHz, DialReading::Ignored},
      {"below 100 kHz", 99e3, 0, DialReading::Ignored},
      {"above 300 GHz", 301e9, 0, DialReading::Ignored},
  };
  for (const JudgedReading& c : cases)
    EXPECT_EQ(judgeDial(c.readingHz, c.baselineHz, transmitHz, toleranceHz), c.expected) << c.what;
}

struct DialCase {
  const char* what;
  float uplinkMHz;
  double dialOffsetHz;  // the dial against the commanded receive frequency
  bool newTuning;       // the report tells of a tuning not followed yet
  bool followed;
};

TEST(RadioFrequency, TheDialIsFollowedWhenTheOperatorTuned) {
  const DialCase cases[] = {
      {"tuned up, normal transponder", 145.9f, 5000, true, true},
      {"tuned down, inverting transponder", -145.9f, -5000, true, true},
      {"a tuning already followed", 145.9f, 5000, false, false},
      {"no uplink", 0, 5000, true, true},
  };
  const float rangeRateKmS = -4;
  for (const DialCase& c : cases) {
    SCOPED_TRACE(c.what);
    StationSettings s = radioSettings(435.3f, c.uplinkMHz);
    RadioState radio;
    updateRadioCommand(radio, s, rangeRateKmS);
    radio.command.tuningsFollowed = 7;
    const double setHz = radio.command.receiveHz;
    DialReport dial;
    dial.dialHz = setHz + c.dialOffsetHz;
    dial.setReceiveHz = setHz;
    dial.tuning = c.newTuning ? 8 : 7;

    EXPECT_EQ(followDial(radio, s, dial, rangeRateKmS), c.followed);
    if (!c.followed) {
      EXPECT_EQ(s.downlinkMHz, 435.3f);
      EXPECT_EQ(s.uplinkMHz, c.uplinkMHz);
      continue;
    }
    // The new downlink is the dial in the satellite's frame.
    const double downlinkMHz = dial.dialHz / (1 - rangeRateKmS / kLightSpeedKmS) / 1e6;
    EXPECT_NEAR(s.downlinkMHz, downlinkMHz, 1e-4);
    // The uplink moves across the transponder: with the downlink for a normal
    // one, against it for an inverting one.
    const double changeMHz = double(s.downlinkMHz) - double(435.3f);
    EXPECT_NEAR(changeMHz, c.dialOffsetHz / 1e6, 1e-4);
    EXPECT_NEAR(s.uplinkMHz, c.uplinkMHz == 0 ? 0 : double(c.uplinkMHz) + c.dialOffsetHz / 1e6, 1e-4);
    if (c.uplinkMHz < 0) {
      EXPECT_GT(std::fabs(s.uplinkMHz), 145.9f + 0.004f);  // tuned down: the uplink goes up
    }
    // The radio is where the operator put it: nothing is sent back at once,
    // and what is sent from now on carries the tuning's number.
    EXPECT_EQ(radio.command.receiveHz, dial.dialHz);
    EXPECT_EQ(radio.command.tuningsFollowed, 8u);
    RadioState next = radio;
    updateRadioCommand(next, s, rangeRateKmS);
    EXPECT_NEAR(next.command.receiveHz, dial.dialHz, 40);  // the downlink's 32-bit rounding at most
    EXPECT_EQ(radio.command.transmitHz, dopplerTuning(s.downlinkMHz, s.uplinkMHz, rangeRateKmS).transmitHz);
    // The same report again changes nothing more.
    const StationSettings after = s;
    EXPECT_FALSE(followDial(radio, s, dial, rangeRateKmS));
    EXPECT_EQ(s.uplinkMHz, after.uplinkMHz);
  }
}

// Whatever a report holds, nothing that is not a number reaches the settings.
TEST(RadioFrequency, AReportThatCannotBeMeantNeverReachesTheSettings) {
  for (const double dialHz : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, 1e40, -5.0}) {
    StationSettings s = radioSettings(435.3f, 145.9f);
    RadioState radio;
    updateRadioCommand(radio, s, 2);
    DialReport dial;
    dial.dialHz = dialHz;
    dial.tuning = 1;
    EXPECT_FALSE(followDial(radio, s, dial, 2)) << dialHz;
    EXPECT_EQ(s.downlinkMHz, 435.3f);
    EXPECT_EQ(s.uplinkMHz, 145.9f);
  }
}

}  // namespace
}  // namespace ky
