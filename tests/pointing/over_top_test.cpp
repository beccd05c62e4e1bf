// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/over_top.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fake_sky.h"
#include "pointing/sky_direction.h"

namespace ky {
namespace {

double angleOffDeg(const OverTopAngles& antenna, const SkySample& s) {
  return angleBetweenDeg(directionOf(antenna.azimuthDeg, antenna.elevationDeg),
                         directionOf(s.azimuthDeg, s.elevationDeg));
}

TEST(OverTop, APassThroughTheZenithIsFollowedInItsPlaneExactly) {
  const PassSamples samples = chordPass(200, 20);
  const double plane = overTopPlaneAzimuthDeg(samples);
  EXPECT_NEAR(plane, 200, 1e-3);
  double lastElevation = -1;
  for (const SkySample& s : samples) {
    const OverTopAngles a = overTopAngles(plane, s.azimuthDeg, s.elevationDeg);
    EXPECT_NEAR(a.azimuthDeg, 200, 1e-3);
    EXPECT_LT(angleOffDeg(a, s), 1e-3);
    EXPECT_GE(a.elevationDeg, lastElevation);
    lastElevation = a.elevationDeg;
  }
  EXPECT_NEAR(lastElevation, 180, 1e-3);
}

// A pass whose top is 85 degrees high, 5 from the zenith: the azimuth stays
// within the 5 degrees the satellite lies from the plane and never jumps, the elevation runs from
// 0 to 180, and the antenna is 5 degrees off at the top, no more anywhere.
TEST(OverTop, An85DegreePassRunsOverTheTopWithTheAzimuthNearlyStill) {
  // A chord 173.6 degrees of azimuth across reaches 85 degrees.
  const PassSamples samples = chordPass(200, 26.4, 601);
  const double plane = overTopPlaneAzimuthDeg(samples);
  EXPECT_LT(std::fabs(plane - 203.2), 1);  // square to the chord, on its AOS side
  double lowest = 1000, highest = -1000, worst = 0, offAtTop = 0, topElevation = 0;
  OverTopAngles previous = overTopAngles(plane, samples.front().azimuthDeg, samples.front().elevationDeg);
  for (const SkySample& s : samples) {
    const OverTopAngles a = overTopAngles(plane, s.azimuthDeg, s.elevationDeg);
    lowest = std::min(lowest, a.azimuthDeg);
    highest = std::max(highest, a.azimuthDeg);
    EXPECT_LT(std::fabs(a.azimuthDeg - previous.azimuthDeg), 0.5);
    EXPECT_GE(a.elevationDeg, previous.elevationDeg - 1e-9);
    worst = std::max(worst, angleOffDeg(a, s));
    if (s.elevationDeg > topElevation) {
      topElevation = s.elevationDeg;
      offAtTop = angleOffDeg(a, s);
    }
    previous = a;
  }
  EXPECT_NEAR(topElevation, 85, 0.1);
  EXPECT_LT(highest - lowest, 10);  // within the 5 degrees the satellite lies from the plane
  EXPECT_NEAR(offAtTop, 5, 0.2);
  EXPECT_LT(worst, 5.2);
  EXPECT_NEAR(overTopAngles(plane, samples.front().azimuthDeg, 0).elevationDeg, 0, 1);
  EXPECT_NEAR(previous.elevationDeg, 180, 1);
}

TEST(OverTop, TheAzimuthTurnsAcrossThePlaneNoFurtherThanTheSatelliteLies) {
  const double plane = 90;
  for (double azimuth = 0; azimuth < 360; azimuth += 7.5) {
    for (double elevation = 0; elevation <= 90; elevation += 5) {
      const OverTopAngles a = overTopAngles(plane, azimuth, elevation);
      const SkyDirection d = directionOf(azimuth, elevation);
      const double fromPlaneDeg = std::asin(std::fabs(d.north)) * 180 / 3.14159265358979;
      EXPECT_LE(std::fabs(a.azimuthDeg - plane), fromPlaneDeg + 1e-9) << azimuth << " " << elevation;
    }
  }
  // At the zenith the azimuth stays in the plane.
  EXPECT_NEAR(overTopAngles(plane, 0, 90).azimuthDeg, plane, 1e-9);
  // Just below the far horizon the elevation is held past 180, not at -180.
  EXPECT_GT(overTopAngles(plane, 270, -1).elevationDeg, 180);
}

}  // namespace
}  // namespace ky
