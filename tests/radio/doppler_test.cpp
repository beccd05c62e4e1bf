// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/doppler.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "station/frequency_plan.h"
#include "support/oulu_station.h"

namespace ky {
namespace {

FrequencyPlan plan(double downlinkMHz, double uplinkMHz) {
  FrequencyPlan p;
  p.downlinkMHz = downlinkMHz;
  p.uplinkMHz = uplinkMHz;
  return p;
}

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(Doppler, TheClassicFigureOfTheWorkedExampleIsTheModelsOwn) {
  const StationSettings s = workedExampleStation();
  const OrbitModel model = computeOrbitModel(stationPosition(s), workedExampleElements());
  const LookAngles a = computeLookAngles(model, dayNumberOf({2026, 1, 2, 3, 51, 0}), 0);
  const float shown = shownShiftKHz(frequencyPlanOf(s), a.rangeRateKmS, ShiftFigure::Classic);
  EXPECT_NEAR(shown, 1.842, 0.0005);
  // To the bit: the frequencies as 32-bit floats, the sum and the products in
  // 64 bits, c as the 32-bit 299.792 km/ms, one rounding where it is stored.
  const float down = 437.8f, up = 145.99f;
  EXPECT_EQ(bitsOf(shown), bitsOf(float(-(double(down) + up) * a.rangeRateKmS / double(299.792f))));
  // The exact figure differs from it by the speed of light's last digits.
  EXPECT_NEAR(shownShiftKHz(frequencyPlanOf(s), a.rangeRateKmS, ShiftFigure::Exact), shown, 2e-5);
}

struct ShownCase {
  const char* what;
  double downlinkMHz, uplinkMHz;
  float rangeRateKmS;
  double expectedKHz;
};

TEST(Doppler, TheShownFigureIsTheSumOfBothLinksAndRecedingIsNegative) {
  const ShownCase cases[] = {
      {"receding, normal transponder", 435, 145, 5, -9.673},
      {"receding, inverting transponder", 435, -145, 5, -4.837},
      {"approaching", 435, 145, -5, 9.673},
      {"downlink alone", 435, 0, 5, -7.255},
  };
  for (const ShownCase& c : cases)
    for (const ShiftFigure figure : {ShiftFigure::Classic, ShiftFigure::Exact})
      EXPECT_NEAR(shownShiftKHz(plan(c.downlinkMHz, c.uplinkMHz), c.rangeRateKmS, figure), c.expectedKHz, 0.0005)
          << c.what;
}

TEST(Doppler, AShiftOfZeroHasNoSign) {
  // -(0 + 0) x 5 and -(435 + 145) x 0 are -0 in floating point: shown as 0.
  for (const ShiftFigure figure : {ShiftFigure::Classic, ShiftFigure::Exact}) {
    EXPECT_FALSE(std::signbit(shownShiftKHz(plan(0, 0), 5, figure)));
    EXPECT_FALSE(std::signbit(shownShiftKHz(plan(435, 145), 0, figure)));
  }
}

TEST(Doppler, TheExactFigureIsTheSumOfTheLinkShifts) {
  for (const double uplinkMHz : {145.9, -145.9, 0.0}) {
    const FrequencyPlan p = plan(435.3, uplinkMHz);
    const LinkDoppler d = linkDoppler(p, 3.25f);
    const double sumHz = d.downlinkShiftHz + (uplinkMHz < 0 ? -d.uplinkShiftHz : d.uplinkShiftHz);
    EXPECT_NEAR(shownShiftKHz(p, 3.25f, ShiftFigure::Exact), sumHz / 1000, 1e-6) << uplinkMHz;
  }
}

TEST(Doppler, EachLinkIsShiftedByItsOwnFrequency) {
  // Approaching at 5 km/s: the downlink is heard higher, the uplink is sent lower.
  const LinkDoppler d = linkDoppler(plan(435.3, 145.9), -5);
  EXPECT_NEAR(d.downlinkShiftHz, 435.3e6 * 5 / kLightSpeedKmS, 1e-6);  // 7260 Hz
  EXPECT_NEAR(d.downlinkShiftHz, 7260, 1);
  EXPECT_NEAR(d.uplinkShiftHz, 145.9e6 * 5 / kLightSpeedKmS, 1e-6);
  EXPECT_DOUBLE_EQ(d.receiveAntennaHz, 435.3e6 + d.downlinkShiftHz);
  EXPECT_DOUBLE_EQ(d.transmitAntennaHz, 145.9e6 - d.uplinkShiftHz);
  EXPECT_EQ(d.receiveDialHz, std::round(d.receiveAntennaHz));  // whole hertz
  EXPECT_EQ(d.transmitDialHz, std::round(d.transmitAntennaHz));

  // An inverting transponder's uplink is given negative: the radio sends its size.
  EXPECT_EQ(linkDoppler(plan(435.3, -145.9), 3).transmitDialHz, linkDoppler(plan(435.3, 145.9), 3).transmitDialHz);
  EXPECT_EQ(linkDoppler(plan(435.3, -145.9), 3).uplinkShiftHz, linkDoppler(plan(435.3, 145.9), 3).uplinkShiftHz);
  // No uplink, no transmit frequency; no downlink, no receive frequency.
  const LinkDoppler downOnly = linkDoppler(plan(435.3, 0), 3);
  EXPECT_EQ(downOnly.transmitDialHz, 0);
  EXPECT_EQ(downOnly.uplinkShiftHz, 0);
  const LinkDoppler upOnly = linkDoppler(plan(0, 145.9), 3);
  EXPECT_EQ(upOnly.receiveDialHz, 0);
  EXPECT_EQ(upOnly.downlinkShiftHz, 0);
}

TEST(Doppler, FrequenciesAreExactToTheHertz) {
  // Kept as typed in 64 bits: no hertz lost on the way to the radio.
  EXPECT_EQ(linkDoppler(plan(10489.755, 0), 0).receiveDialHz, 10489755000.0);
  EXPECT_EQ(linkDoppler(plan(435.012345, 145.987654), 0).receiveDialHz, 435012345.0);
  EXPECT_EQ(linkDoppler(plan(435.012345, 145.987654), 0).transmitDialHz, 145987654.0);
}

struct ConverterCase {
  const char* what;
  double downlinkMHz, uplinkMHz, receiveConverterMHz, transmitConverterMHz, calibrationHz;
  double receiveDialHz, transmitDialHz;  // at a range rate of 0
};

TEST(Doppler, TheDialsAreTheAntennaFrequenciesThroughTheConvertersCalibrated) {
  const ConverterCase cases[] = {
      {"an LNB and an upconverter", 10489.55, 2400.05, 9750, 1968, 0, 739550000, 432050000},
      {"with a calibration", 10489.55, 2400.05, 9750, 1968, -1200, 739548800, 432048800},
      {"an HF upconverter in front of the receiver", 29.4, 145.9, -125, 0, 0, 154400000, 145900000},
      {"a converter that leaves no frequency", 435, 145, 500, 0, 0, 0, 145000000},
      {"a calibration alone", 435, 145, 0, 0, 35, 435000035, 145000035},
  };
  for (const ConverterCase& c : cases) {
    FrequencyPlan p = plan(c.downlinkMHz, c.uplinkMHz);
    p.receiveConverterMHz = c.receiveConverterMHz;
    p.transmitConverterMHz = c.transmitConverterMHz;
    p.calibrationHz = c.calibrationHz;
    const LinkDoppler d = linkDoppler(p, 0);
    EXPECT_EQ(d.receiveDialHz, c.receiveDialHz) << c.what;
    EXPECT_EQ(d.transmitDialHz, c.transmitDialHz) << c.what;
    // The shifts are those at the antenna, whatever the converters.
    const LinkDoppler moving = linkDoppler(p, 2);
    EXPECT_EQ(moving.downlinkShiftHz, linkDoppler(plan(c.downlinkMHz, c.uplinkMHz), 2).downlinkShiftHz) << c.what;
    if (c.receiveDialHz > 0) {
      EXPECT_EQ(moving.receiveDialHz, std::round(moving.receiveAntennaHz - c.receiveConverterMHz * 1e6 + c.calibrationHz))
          << c.what;
    }
  }
}

TEST(Doppler, ADialReadingGoesBackToTheSatellitesFrame) {
  struct Plan {
    const char* what;
    double downlinkMHz, uplinkMHz, receiveConverterMHz, transmitConverterMHz, calibrationHz;
  };
  const Plan plans[] = {
      {"plain", 435.3, 145.9, 0, 0, 0},
      {"inverting", 435.3, -145.9, 0, 0, 0},
      {"converted and calibrated", 10489.55, 2400.05, 9750, 1968, -1200},
  };
  for (const Plan& c : plans)
    for (const double rangeRateKmS : {-6.5, 0.0, 4.25}) {
      FrequencyPlan p = plan(c.downlinkMHz, c.uplinkMHz);
      p.receiveConverterMHz = c.receiveConverterMHz;
      p.transmitConverterMHz = c.transmitConverterMHz;
      p.calibrationHz = c.calibrationHz;
      const LinkDoppler d = linkDoppler(p, rangeRateKmS);
      // Half a hertz of the dial's rounding, seen from the satellite.
      const std::optional<double> down = downlinkOfReceiveDial(p, d.receiveDialHz, rangeRateKmS);
      ASSERT_TRUE(down.has_value()) << c.what;
      EXPECT_NEAR(*down, c.downlinkMHz, 0.51e-6) << c.what << " at " << rangeRateKmS;
      const std::optional<double> up = uplinkOfTransmitDial(p, d.transmitDialHz, rangeRateKmS);
      ASSERT_TRUE(up.has_value()) << c.what;
      EXPECT_NEAR(*up, c.uplinkMHz, 0.51e-6) << c.what << " at " << rangeRateKmS;
    }
  // A dial the converter takes below zero stands for nothing.
  FrequencyPlan lnb = plan(10489.55, 0);
  lnb.receiveConverterMHz = -20000;
  EXPECT_FALSE(downlinkOfReceiveDial(lnb, 739.55e6, 0).has_value());
  EXPECT_FALSE(downlinkOfReceiveDial(plan(435, 0), std::nan(""), 0).has_value());
}

struct TurnCase {
  const char* what;
  double downlinkMHz;
  double uplinkMHz;
  double receiveConverterMHz;
  double dialOffsetHz;  // the dial against the receive dial of the plan
  double expectedUplinkMHz;
};

TEST(Doppler, ADialTurnMovesTheUplinkAcrossTheTransponder) {
  const TurnCase cases[] = {
      {"tuned up, normal transponder", 435.3, 145.9, 0, 5000, 145.905},
      {"tuned down, inverting transponder: the uplink goes up", 435.3, -145.9, 0, -5000, -145.905},
      {"no uplink", 435.3, 0, 0, 5000, 0},
      {"through an LNB", 10489.55, 2400.05, 9750, 5000, 2400.055},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.what);
    FrequencyPlan p = plan(c.downlinkMHz, c.uplinkMHz);
    p.receiveConverterMHz = c.receiveConverterMHz;
    const double rangeRateKmS = -4;
    const double dialHz = linkDoppler(p, rangeRateKmS).receiveDialHz + c.dialOffsetHz;
    const std::optional<FrequencyPlan> turned = planAfterDialTurn(p, dialHz, rangeRateKmS);
    ASSERT_TRUE(turned.has_value());
    // The new downlink is what the dial hears, in the satellite's frame.
    EXPECT_NEAR(turned->downlinkMHz, *downlinkOfReceiveDial(p, dialHz, rangeRateKmS), 1e-12);
    // Within a hertz: the dial's rounding and the Doppler factor on the turn.
    EXPECT_NEAR(turned->downlinkMHz - c.downlinkMHz, c.dialOffsetHz / 1e6, 1e-6);
    EXPECT_NEAR(turned->uplinkMHz, c.expectedUplinkMHz, 1e-6);
    EXPECT_NEAR(linkDoppler(*turned, rangeRateKmS).receiveDialHz, dialHz, 0.5);
    EXPECT_EQ(turned->receiveConverterMHz, p.receiveConverterMHz);
  }
}

TEST(Doppler, ADialReadingThatCannotBeMeantTurnsNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double dialHz : {std::nan(""), inf, -inf, 1e300, 1e40, -5.0, 0.0, 99e3})
    EXPECT_FALSE(planAfterDialTurn(plan(435.3, 145.9), dialHz, 2).has_value()) << dialHz;
  EXPECT_FALSE(planAfterDialTurn(plan(435.3, 145.9), 435e6, std::nan("")).has_value());
}

// A turn would take the uplink through zero (values 6 and 7 typed near it,
// or a reading of another band): not followed, so the uplink never comes to
// be sent on the other side of the transponder's sense.
TEST(Doppler, ATurnNeverChangesTheUplinksSign) {
  for (const double uplinkMHz : {0.2, -0.2}) {
    SCOPED_TRACE(uplinkMHz);
    const FrequencyPlan p = plan(435.3, uplinkMHz);
    const double dialHz = linkDoppler(p, 0).receiveDialHz;
    // Half a megahertz the way that takes the uplink through zero.
    EXPECT_FALSE(planAfterDialTurn(p, dialHz + (uplinkMHz > 0 ? -0.5e6 : 0.5e6), 0).has_value());
    EXPECT_TRUE(planAfterDialTurn(p, dialHz + (uplinkMHz > 0 ? -0.1e6 : 0.1e6), 0).has_value());
  }
}

struct TransmitTurnCase {
  const char* what;
  double uplinkMHz;
  double dialOffsetHz;  // the transmit dial against the one commanded
  double expectedDownlinkMHz;
};

// A second radio's transmit dial turned: the uplink is what it sends, and
// the downlink follows across the transponder.
TEST(Doppler, ATransmitDialTurnMovesTheDownlinkAcrossTheTransponder) {
  const TransmitTurnCase cases[] = {
      {"tuned up, normal transponder", 145.9, 5000, 435.305},
      {"tuned up, inverting transponder: the downlink goes down", -145.9, 5000, 435.295},
  };
  for (const TransmitTurnCase& c : cases) {
    SCOPED_TRACE(c.what);
    const FrequencyPlan p = plan(435.3, c.uplinkMHz);
    const double rangeRateKmS = 3;
    const double dialHz = linkDoppler(p, rangeRateKmS).transmitDialHz + c.dialOffsetHz;
    const std::optional<FrequencyPlan> turned = planAfterTransmitDialTurn(p, dialHz, rangeRateKmS);
    ASSERT_TRUE(turned.has_value());
    EXPECT_NEAR(turned->uplinkMHz, *uplinkOfTransmitDial(p, dialHz, rangeRateKmS), 1e-12);
    EXPECT_NEAR(turned->downlinkMHz, c.expectedDownlinkMHz, 1e-6);
    EXPECT_NEAR(linkDoppler(*turned, rangeRateKmS).transmitDialHz, dialHz, 0.5);
  }
  EXPECT_FALSE(planAfterTransmitDialTurn(plan(435.3, 0), 145.9e6, 0).has_value());
  EXPECT_FALSE(planAfterTransmitDialTurn(plan(435.3, 145.9), std::nan(""), 0).has_value());
  // A downlink that would go through zero.
  EXPECT_FALSE(planAfterTransmitDialTurn(plan(0.3, 145.9), 145.0e6, 0).has_value());
}

}  // namespace
}  // namespace ky
