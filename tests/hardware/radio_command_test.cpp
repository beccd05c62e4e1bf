// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/radio_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "radio/doppler.h"
#include "station/frequency_plan.h"

namespace ky {
namespace {

StationSettings radioSettings(float downlinkMHz, float uplinkMHz, float stepHz = 10) {
  StationSettings s;
  s.downlinkMHz = downlinkMHz;
  s.uplinkMHz = uplinkMHz;
  s.dopplerStepHz = stepHz;
  return s;
}

LinkDoppler dialsOf(const StationSettings& s, double rangeRateKmS) {
  return linkDoppler(frequencyPlanOf(s), rangeRateKmS);
}

TEST(RadioCommand, ANewFrequencyIsCommandedOnlyAStepAway) {
  const StationSettings s = radioSettings(435.3f, 145.9f, 100);
  RadioState radio;
  updateRadioCommand(radio, s, 0);
  const RadioTuning first = radio.command;
  EXPECT_EQ(first.receiveHz, dialsOf(s, 0).receiveDialHz);
  EXPECT_EQ(first.transmitHz, dialsOf(s, 0).transmitDialHz);
  EXPECT_EQ(first.dialToleranceHz, 100);  // the step, for the dial

  // 0.05 km/s moves the downlink by 72.6 Hz and the uplink by 24.3 Hz: both stay.
  updateRadioCommand(radio, s, 0.05f);
  EXPECT_EQ(radio.command, first);
  // 0.07 km/s: 101.6 Hz on the downlink moves it; 34 Hz on the uplink does not.
  updateRadioCommand(radio, s, 0.07f);
  EXPECT_EQ(radio.command.receiveHz, dialsOf(s, 0.07f).receiveDialHz);
  EXPECT_EQ(radio.command.transmitHz, first.transmitHz);

  // A step of 0 follows every change.
  RadioState fine;
  updateRadioCommand(fine, radioSettings(435.3f, 145.9f, 0), 0.001f);
  EXPECT_EQ(fine.command.receiveHz, dialsOf(s, 0.001f).receiveDialHz);
  EXPECT_EQ(fine.command.dialToleranceHz, 10);  // never below 10 Hz
}

TEST(RadioCommand, TheRadioIsTunedThroughTheConvertersAndCalibrated) {
  StationSettings s = radioSettings(0, 0);
  s.downlinkMHz = 10489.55;
  s.uplinkMHz = 2400.05;
  s.receiveConverterMHz = 9750;
  s.transmitConverterMHz = 1968;
  s.radioCalibrationHz = -300;
  RadioState radio;
  updateRadioCommand(radio, s, 0);
  EXPECT_EQ(radio.command.receiveHz, 739549700);
  EXPECT_EQ(radio.command.transmitHz, 432049700);
}

struct DialCase {
  const char* what;
  float uplinkMHz;
  double receiveConverterMHz;
  double dialOffsetHz;  // the dial against the commanded receive frequency
  bool newTuning;       // the report tells of a tuning not followed yet
  bool followed;
};

TEST(RadioCommand, TheDialIsFollowedWhenTheOperatorTuned) {
  const DialCase cases[] = {
      {"tuned up, normal transponder", 145.9f, 0, 5000, true, true},
      {"tuned down, inverting transponder", -145.9f, 0, -5000, true, true},
      {"a tuning already followed", 145.9f, 0, 5000, false, false},
      {"no uplink", 0, 0, 5000, true, true},
      {"behind a converter", 145.9f, 116, 5000, true, true},
  };
  const float rangeRateKmS = -4;
  for (const DialCase& c : cases) {
    SCOPED_TRACE(c.what);
    StationSettings s = radioSettings(435.3f, c.uplinkMHz);
    s.receiveConverterMHz = c.receiveConverterMHz;
    const FrequencyPlan before = frequencyPlanOf(s);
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
    // The settings take the plan the dial turn makes.
    const FrequencyPlan turned = *planAfterDialTurn(before, dial.dialHz, rangeRateKmS);
    EXPECT_EQ(s.downlinkMHz, turned.downlinkMHz);
    EXPECT_EQ(s.uplinkMHz, turned.uplinkMHz);
    EXPECT_NEAR(s.downlinkMHz - double(435.3f), c.dialOffsetHz / 1e6, 1e-4);
    // The radio is where the operator put it: nothing is sent back at once,
    // and what is sent from now on carries the tuning's number.
    EXPECT_EQ(radio.command.receiveHz, dial.dialHz);
    EXPECT_EQ(radio.command.tuningsFollowed, 8u);
    EXPECT_EQ(radio.command.transmitHz, dialsOf(s, rangeRateKmS).transmitDialHz);
    RadioState next = radio;
    updateRadioCommand(next, s, rangeRateKmS);
    EXPECT_EQ(next.command.receiveHz, dial.dialHz);
    // The same report again changes nothing more.
    const StationSettings after = s;
    EXPECT_FALSE(followDial(radio, s, dial, rangeRateKmS));
    EXPECT_EQ(s.uplinkMHz, after.uplinkMHz);
  }
}

// Whatever a report holds, nothing that is not a number reaches the settings.
TEST(RadioCommand, AReportThatCannotBeMeantNeverReachesTheSettings) {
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
