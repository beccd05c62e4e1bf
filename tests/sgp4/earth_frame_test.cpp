// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "sgp4/sidereal_time.h"
#include "sgp4/wgs84.h"

namespace ky::sgp4 {
namespace {

constexpr double kDeg = M_PI / 180;

TEST(Sgp4EarthFrame, SiderealTimeOfTheIau1982Model) {
  // J2000.0 (2000-01-01 12:00 UT1): 67310.54841 s, that is 280.46061837 deg.
  EXPECT_NEAR(greenwichMeanSiderealTime(10957, 0.5).angleRad / kDeg, 280.46061837, 1e-8);
  // 1992-08-20 12:14 UT1: 152.578787810 deg (Vallado, example 3-5, from a
  // Julian day held in one double, good to 4e-5 s).
  EXPECT_NEAR(greenwichMeanSiderealTime(8267, (12 * 60 + 14) / 1440.0).angleRad / kDeg, 152.578787810, 2e-7);
  // A mean sidereal day later the angle is back within a millisecond's turn.
  const double sidereal = 86164.0905 / 86400;
  EXPECT_NEAR(greenwichMeanSiderealTime(20000, 0.25 + sidereal).angleRad,
              greenwichMeanSiderealTime(20000, 0.25).angleRad, 1e-7);
  EXPECT_NEAR(greenwichMeanSiderealTime(20000, 0.25).rateRadPerSec, 7.292115855e-5, 1e-13);
}

TEST(Sgp4EarthFrame, StationOnTheEllipsoid) {
  const Station equator = stationOnWgs84(0, 0, 0);
  EXPECT_NEAR(equator.positionKm.x, 6378.137, 1e-9);
  EXPECT_NEAR(equator.positionKm.y, 0, 1e-9);
  const Station pole = stationOnWgs84(90, 0, 1000);
  EXPECT_NEAR(pole.positionKm.z, 6356.7523142 + 1.0, 1e-6);
  const Station oulu = stationOnWgs84(65.05, 25.5, 0);
  EXPECT_NEAR(oulu.up.z, std::sin(65.05 * kDeg), 1e-15);
  EXPECT_NEAR(oulu.east.x * oulu.north.x + oulu.east.y * oulu.north.y, 0, 1e-15);
}

TEST(Sgp4EarthFrame, GeodeticCoordinatesInvertTheStationFromTheGroundToBeyondTheGeostationaryRing) {
  struct Case {
    double latitudeDeg, longitudeDeg, heightKm;
  };
  for (const Case& c : {Case{65.05, 25.5, 0.01}, Case{-33.93, 341.58, 400}, Case{0, 180, 35786}, Case{89.9999, 10, 800},
                        Case{-89.99999, 300, 20200}, Case{45, 90, 380000}, Case{-0.001, 359.999, 1}}) {
    const Station s = stationOnWgs84(c.latitudeDeg, c.longitudeDeg, c.heightKm * 1000);
    const Geodetic g = geodeticOnWgs84(s.positionKm);
    EXPECT_NEAR(g.latitudeDeg, c.latitudeDeg, 1e-10) << c.heightKm;
    EXPECT_NEAR(g.longitudeDeg, c.longitudeDeg, 1e-9) << c.heightKm;
    EXPECT_NEAR(g.heightKm, c.heightKm, 1e-8) << c.heightKm;
  }
  // West longitudes come out east of 180.
  EXPECT_NEAR(geodeticOnWgs84(stationOnWgs84(40, -105.27, 0).positionKm).longitudeDeg, 254.73, 1e-9);
}

}  // namespace
}  // namespace ky::sgp4
