// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/orbit_model.h"
#include "station/station_settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orbit/orbit_constants.h"
#include "orbit/orbit_failure.h"
#include "orbit/sun_elements.h"
#include "support/oulu_station.h"

namespace ky {
namespace {

// Feeds computeOrbitModel a station position and an element set, then compares fields of the
// returned model with fixed numbers. The near-circular set built here is the base: tests use it as
// it is or change one field of their own copy, while the sun test takes its elements from
// sunElementSet. Exact comparisons pin float results bit for bit, and tolerances cover the rounded
// ones.
ElementSet polarOrbit() {
  ElementSet e;
  e.epochYear = 2026;
  e.epochDay = 1.5f;
  e.meanMotionRevPerDay = 15;
  e.eccentricity = 0.001f;
  e.inclinationDeg = 98;
  return e;
}

double degPerDay(float radPerDay) { return radPerDay / double(kPi) * 180; }

TEST(OrbitModel, StationPositionAndVelocity) {
  const OrbitModel m = computeOrbitModel(stationPosition(ouluStation()), polarOrbit());
  EXPECT_NEAR(m.stationPosKm.x, 2435.09, 0.005);
  EXPECT_NEAR(m.stationPosKm.y, 1161.48, 0.005);
  EXPECT_NEAR(m.stationPosKm.z, 5760.07, 0.005);
  const double distance = std::sqrt(double(m.stationPosKm.x) * m.stationPosKm.x +
                                    double(m.stationPosKm.y) * m.stationPosKm.y +
                                    double(m.stationPosKm.z) * m.stationPosKm.z);
  EXPECT_NEAR(distance, 6360.59, 0.005);
  // Rotation about the z axis gives (-rate * y, rate * x, 0): 7.2921e-5 * 1161.48 is 0.0847 and
  // 7.2921e-5 * 2435.09 is 0.1776, so z is exactly zero.
  EXPECT_NEAR(m.stationVelKmS.x, -0.0847, 0.00005);
  EXPECT_NEAR(m.stationVelKmS.y, 0.1776, 0.00005);
  EXPECT_EQ(m.stationVelKmS.z, 0);
  EXPECT_EQ(m.earthRotationRadPerDay, 6.3003883f);
  EXPECT_EQ(m.earthRotationRadPerSec, 7.2921161e-5f);
}

TEST(OrbitModel, HeightAddsToBothRadii) {
  const OrbitModel low = computeOrbitModel(stationPosition(ouluStation(0)), polarOrbit());
  const OrbitModel high = computeOrbitModel(stationPosition(ouluStation(1000)), polarOrbit());
  // The 1000 m of extra height is 1 km along the up vector. Floats near 5760 lie about 0.0005 km
  // apart, hence the tolerance.
  EXPECT_NEAR(high.stationPosKm.x - low.stationPosKm.x, 1 * high.stationUp.x, 1e-3);
  EXPECT_NEAR(high.stationPosKm.z - low.stationPosKm.z, 1 * high.stationUp.z, 1e-3);
}

TEST(OrbitModel, OrbitSizeAndPrecession) {
  const OrbitModel m = computeOrbitModel(stationPosition(ouluStation()), polarOrbit());
  EXPECT_NEAR(m.semiMajorAxisKm, 6945.03, 0.005);
  // At eccentricity 0.001 the minor axis is only about 0.0035 km shorter, which the tolerance
  // hides.
  EXPECT_NEAR(m.semiMinorAxisKm, 6945.03, 0.005);
  // An inclination above 90 degrees makes the node drift eastward, so this rate is positive.
  EXPECT_NEAR(degPerDay(m.nodeRateRadPerDay), 1.029, 0.0005);
  EXPECT_NEAR(degPerDay(m.perigeeRateRadPerDay), -3.340, 0.0005);
  EXPECT_EQ(m.dragCoefficientPerDay, 0);  // no decay term
}

TEST(OrbitModel, GreenwichAngleAtEpochIsNotReduced) {
  const OrbitModel m = computeOrbitModel(stationPosition(ouluStation()), polarOrbit());
  EXPECT_EQ(m.epochWholeDay, 739632);
  EXPECT_EQ(m.epochDayFraction, 0.5f);
  // About 13187 turns, kept whole. Floats of this size are 1/128 rad apart, so reducing the angle
  // or reordering the sum can break the equality.
  EXPECT_EQ(m.greenwichAngleAtEpochRad, 82854.992f);
}

TEST(OrbitModel, CircularOrbitHasEqualAxes) {
  ElementSet e = polarOrbit();
  e.eccentricity = 0;
  const OrbitModel m = computeOrbitModel(stationPosition(ouluStation()), e);
  EXPECT_EQ(m.semiMinorAxisKm, m.semiMajorAxisKm);
}

TEST(OrbitModel, TheSunIsAOneYearOrbit) {
  const OrbitModel m = computeOrbitModel(stationPosition(ouluStation()), sunElementSet());
  EXPECT_NEAR(m.semiMajorAxisKm, 2158353, 0.5);
  EXPECT_EQ(m.semiMinorAxisKm, m.semiMajorAxisKm);
  EXPECT_LT(std::fabs(m.nodeRateRadPerDay), 1e-9);
  EXPECT_LT(std::fabs(m.perigeeRateRadPerDay), 1e-9);
  EXPECT_EQ(m.dragCoefficientPerDay, 0);
}

// Damaged element sets that must come out as one failure, not as numbers.
struct FailureCase {
  const char* what;
  void (*damage)(ElementSet&);
};

TEST(OrbitModel, DamagedElementSetsFail) {
  const FailureCase cases[] = {
      {"mean motion 0", [](ElementSet& e) { e.meanMotionRevPerDay = 0; }},
      {"eccentricity above 1", [](ElementSet& e) { e.eccentricity = 1.5f; }},
      {"eccentricity 1", [](ElementSet& e) { e.eccentricity = 1; }},
      {"decay beyond the 32-bit range", [](ElementSet& e) { e.decayRevPerDay2 = 1e38f; }},
      {"infinite inclination", [](ElementSet& e) { e.inclinationDeg = INFINITY; }},
  };
  for (const FailureCase& c : cases) {
    ElementSet e = polarOrbit();
    c.damage(e);
    EXPECT_THROW(computeOrbitModel(stationPosition(ouluStation()), e), OrbitFailure) << c.what;
  }
}

}  // namespace
}  // namespace ky
