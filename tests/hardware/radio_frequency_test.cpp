#include "hardware/radio_frequency.h"

#include <gtest/gtest.h>

#include <cmath>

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
  EXPECT_EQ(first, dopplerTuning(435.3f, 145.9f, 0));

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
  EXPECT_EQ(fine.command, dopplerTuning(435.3f, 145.9f, 0.001f));
}

struct DialCase {
  const char* what;
  float uplinkMHz;
  double dialOffsetHz;     // the dial against the commanded receive frequency
                           // (0: the commanded transmit frequency, 3 Hz off)
  bool setBeforeReading;   // the radio had the commanded frequency when read
  bool fresh;              // a reading not looked at before
  bool followed;
};

TEST(RadioFrequency, TheDialIsFollowedWhenTheOperatorTuned) {
  const DialCase cases[] = {
      {"tuned up, normal transponder", 145.9f, 5000, true, true, true},
      {"tuned down, inverting transponder", -145.9f, -5000, true, true, true},
      {"within the step", 145.9f, 10, true, true, false},
      {"a command still on its way", 145.9f, 5000, false, true, false},
      {"a reading already looked at", 145.9f, 5000, true, false, false},
      {"no uplink", 0, 5000, true, true, true},
      {"the transmit frequency shown while transmitting", 145.9f, 0, true, true, false},
  };
  const float rangeRateKmS = -4;
  for (const DialCase& c : cases) {
    SCOPED_TRACE(c.what);
    StationSettings s = radioSettings(435.3f, c.uplinkMHz);
    RadioState radio;
    updateRadioCommand(radio, s, rangeRateKmS);
    radio.dialReadSeen = 7;
    const double setHz = radio.command.receiveHz;
    const double dialHz = c.dialOffsetHz == 0 ? radio.command.transmitHz + 3 : setHz + c.dialOffsetHz;
    const DialReport dial{dialHz, c.setBeforeReading ? setHz : setHz - 400, c.fresh ? 8u : 7u};

    EXPECT_EQ(followDial(radio, s, dial, rangeRateKmS), c.followed);
    if (!c.followed) {
      EXPECT_EQ(s.downlinkMHz, 435.3f);
      EXPECT_EQ(s.uplinkMHz, c.uplinkMHz);
      continue;
    }
    // The new downlink is the dial in the satellite's frame.
    const double downlinkMHz = dial.dialHz / (1 - rangeRateKmS / kLightSpeedKmS) / 1e6;
    EXPECT_EQ(s.downlinkMHz, float(downlinkMHz));
    // The uplink moves across the transponder: with the downlink for a normal
    // one, against it for an inverting one.
    const double changeMHz = downlinkMHz - double(435.3f);
    EXPECT_NEAR(changeMHz, c.dialOffsetHz / 1e6, 1e-6);
    EXPECT_EQ(s.uplinkMHz, c.uplinkMHz == 0 ? 0 : float(double(c.uplinkMHz) + changeMHz));
    if (c.uplinkMHz < 0) {
      EXPECT_GT(std::fabs(s.uplinkMHz), 145.9f + 0.004f);  // tuned down: the uplink goes up
    }
    // The radio is where the operator put it: nothing is sent back at once.
    EXPECT_EQ(radio.command.receiveHz, dial.dialHz);
    RadioState next = radio;
    updateRadioCommand(next, s, rangeRateKmS);
    EXPECT_EQ(next.command.receiveHz, dial.dialHz);
    EXPECT_EQ(radio.command.transmitHz, dopplerTuning(s.downlinkMHz, s.uplinkMHz, rangeRateKmS).transmitHz);
    // The same reading again changes nothing more.
    const StationSettings after = s;
    EXPECT_FALSE(followDial(radio, s, dial, rangeRateKmS));
    EXPECT_EQ(s.uplinkMHz, after.uplinkMHz);
  }
}

}  // namespace
}  // namespace ky
