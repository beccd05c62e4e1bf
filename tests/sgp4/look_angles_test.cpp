// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sgp4/element_lines.h"
#include "sgp4/sgp4_look_angles.h"

namespace ky::sgp4 {
namespace {

Satellite satelliteOf(const std::string& line1, const std::string& line2) {
  const ElementLinesResult read = readElementLines(line1, line2);
  EXPECT_TRUE(read.ok()) << read.error;
  const InitResult init = initialise(read.elements);
  EXPECT_EQ(init.error, Error::None) << messageOf(init.error);
  return init.satellite;
}

UtcInstant epochOf(const Satellite& s) {
  return {s.epochUnixDay * kMillisPerDay + std::int64_t(std::llround(s.epochDayFraction * double(kMillisPerDay)))};
}

double angleDifferenceDeg(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

struct GoldenTable {
  struct StationRow {
    double latitudeDeg, longitudeDeg, heightM;
  };
  struct SetRow {
    std::string name, line1, line2;
  };
  struct LookRow {
    std::size_t set, station;
    std::int64_t unixMillis;
    double ut1MinusUtcS = 0;  // the table's UT1, where it has one
    double azimuthDeg, elevationDeg, rangeKm, rangeRateKmS, subLatitudeDeg, subLongitudeDeg, heightKm;
  };
  std::vector<StationRow> stations;
  std::vector<SetRow> sets;
  std::vector<LookRow> looks;
};

// The table of UT1 taken as UTC, or (withUt1) the one of skyfield's own UT1,
// which gives UT1 - UTC with each instant.
GoldenTable readGoldenTable(bool withUt1 = false) {
  GoldenTable table;
  std::ifstream in(withUt1 ? KY_TEST_DATA "/sgp4/skyfield_ut1_look_angles.txt"
                           : KY_TEST_DATA "/sgp4/skyfield_look_angles.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind;
    int index = 0;
    fields >> kind;
    if (kind == "station") {
      GoldenTable::StationRow s;
      fields >> index >> s.latitudeDeg >> s.longitudeDeg >> s.heightM;
      table.stations.push_back(s);
    } else if (kind == "set") {
      GoldenTable::SetRow s;
      fields >> index;
      std::getline(fields >> std::ws, s.name);
      std::getline(in, s.line1);
      std::getline(in, s.line2);
      table.sets.push_back(s);
    } else if (kind == "look") {
      GoldenTable::LookRow r;
      fields >> r.set >> r.station >> r.unixMillis;
      if (withUt1) fields >> r.ut1MinusUtcS;
      fields >> r.azimuthDeg >> r.elevationDeg >> r.rangeKm >> r.rangeRateKmS >>
          r.subLatitudeDeg >> r.subLongitudeDeg >> r.heightKm;
      table.looks.push_back(r);
    }
  }
  return table;
}

// Against skyfield's pipeline (tests/sgp4/make_look_angle_table.py): near-earth
// and deep-space sets, four stations, times near the epoch and in passes.
TEST(Sgp4LookAngles, AgreeWithAnIndependentPipeline) {
  const GoldenTable table = readGoldenTable();
  ASSERT_GE(table.looks.size(), 150u);
  std::vector<Satellite> satellites;
  for (const auto& s : table.sets) satellites.push_back(satelliteOf(s.line1, s.line2));
  std::vector<Station> stations;
  for (const auto& s : table.stations) stations.push_back(stationOnWgs84(s.latitudeDeg, s.longitudeDeg, s.heightM));

  double worstAngleDeg = 0, worstDistanceKm = 0, worstRateKmS = 0;
  for (const auto& row : table.looks) {
    SCOPED_TRACE(table.sets[row.set].name + ", station " + std::to_string(row.station) + ", " +
                 std::to_string(row.unixMillis) + " ms");
    const LookResult look =
        lookAnglesAt(satellites[row.set], stations[row.station], {row.unixMillis});
    ASSERT_EQ(look.error, Error::None) << messageOf(look.error);
    const LookAngles& a = look.angles;
    // The azimuth has no meaning at the zenith.
    const double azimuth = row.elevationDeg < 89.0 ? angleDifferenceDeg(a.azimuthDeg, row.azimuthDeg) : 0.0;
    const double angles[] = {azimuth, std::fabs(a.elevationDeg - row.elevationDeg),
                             std::fabs(a.subLatitudeDeg - row.subLatitudeDeg),
                             angleDifferenceDeg(a.subLongitudeDeg, row.subLongitudeDeg)};
    const double distances[] = {std::fabs(a.rangeKm - row.rangeKm), std::fabs(a.heightKm - row.heightKm)};
    const double rate = std::fabs(a.rangeRateKmS - row.rangeRateKmS);
    for (double d : angles) EXPECT_LT(d, 0.02);
    for (double d : distances) EXPECT_LT(d, 0.2);
    EXPECT_LT(rate, 0.002);
    EXPECT_GE(a.subLongitudeDeg, 0.0f);
    EXPECT_LE(a.subLongitudeDeg, 360.0f);
    worstAngleDeg = std::max({worstAngleDeg, angles[0], angles[1], angles[2], angles[3]});
    worstDistanceKm = std::max({worstDistanceKm, distances[0], distances[1]});
    worstRateKmS = std::max(worstRateKmS, rate);
  }
  std::printf("%zu look angles; largest differences %.2g deg, %.2g km, %.2g km/s\n", table.looks.size(),
              worstAngleDeg, worstDistanceKm, worstRateKmS);
}

// The range rate carries the Earth's rotation: it is the rate of change of the
// range the station sees, for a low and a geostationary orbit alike.
TEST(Sgp4LookAngles, RangeRateIsTheChangeOfTheRange) {
  const GoldenTable table = readGoldenTable();
  const Station oulu = stationOnWgs84(65.05, 25.5, 10);
  for (const auto& set : table.sets) {
    SCOPED_TRACE(set.name);
    const Satellite s = satelliteOf(set.line1, set.line2);
    for (std::int64_t minutes : {17, 333, 2000}) {
      const UtcInstant t = plusMillis(epochOf(s), minutes * 60000);
      const auto rangeAt = [&](std::int64_t ms) {
        const Vec3d r = earthFixedAt(s, plusMillis(t, ms)).positionKm - oulu.positionKm;
        return std::sqrt(dot(r, r));
      };
      // The model's velocity is its own series, not the derivative of its
      // position: they agree to a fraction of a metre a second. The station's
      // rotation, left in, would be off by up to 0.2 km/s.
      EXPECT_NEAR(lookAnglesAt(s, oulu, t).angles.rangeRateKmS, rangeAt(500) - rangeAt(-500), 1e-3)
          << minutes << " min";
    }
  }
}

// The orbit number begins at the set's revolution number and steps by one
// exactly when the mean anomaly wraps from its last 256th to its first,
// before the epoch as after it; for a resonant deep-space set too, whose mean
// anomaly comes from the integrated resonant longitude.
TEST(Sgp4LookAngles, OrbitNumberStepsWhenTheMeanAnomalyPassesZero) {
  const GoldenTable table = readGoldenTable();
  const Station oulu = stationOnWgs84(65.05, 25.5, 10);
  for (const char* name : {"LOW 51.6 (2026)", "MOLNIYA 2-14", "GEO 19.2 E (2026)"}) {
    SCOPED_TRACE(name);
    const auto set = std::find_if(table.sets.begin(), table.sets.end(), [&](const auto& s) { return s.name == name; });
    ASSERT_NE(set, table.sets.end());
    const Satellite s = satelliteOf(set->line1, set->line2);
    const LookAngles atEpoch = lookAnglesAt(s, oulu, epochOf(s)).angles;
    EXPECT_EQ(atEpoch.orbitNumber, float(s.revolutionNumber));
    EXPECT_EQ(atEpoch.meanAnomaly256, float(std::floor(s.meanAnomalyAtEpochRad / (2 * M_PI) * 256)));

    const double periodMin = 2 * M_PI / s.epoch.meanMotionRadPerMin;
    const std::int64_t stepMs = std::int64_t(periodMin * 60000 / 300);  // 300 steps an orbit
    LookAngles previous = lookAnglesAt(s, oulu, plusMillis(epochOf(s), -3 * 300 * stepMs)).angles;
    int steps = 0;
    for (int i = -3 * 300 + 1; i <= 3 * 300; ++i) {
      const LookAngles now = lookAnglesAt(s, oulu, plusMillis(epochOf(s), i * stepMs)).angles;
      const bool wrapped = now.meanAnomaly256 < previous.meanAnomaly256;
      EXPECT_EQ(now.orbitNumber, previous.orbitNumber + (wrapped ? 1.0f : 0.0f)) << "step " << i;
      if (wrapped) {
        EXPECT_GE(previous.meanAnomaly256, 254.0f);
        EXPECT_LE(now.meanAnomaly256, 1.0f);
      }
      steps += wrapped;
      previous = now;
    }
    EXPECT_EQ(steps, 6);
  }
}

TEST(Sgp4LookAngles, FailuresComeBackAsErrorsWithEmptyAngles) {
  // 28872 decayed within an hour of its epoch.
  const Satellite s = satelliteOf("1 28872U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534",
                                  "2 28872  96.4736 157.9986 0303955 244.0492 110.6523 16.46015938 10708");
  const Station oulu = stationOnWgs84(65.05, 25.5, 10);
  EXPECT_EQ(lookAnglesAt(s, oulu, plusMillis(epochOf(s), 50 * 60000)).error, Error::None);
  const LookResult late = lookAnglesAt(s, oulu, plusMillis(epochOf(s), 60 * 60000));
  EXPECT_EQ(late.error, Error::Decayed);
  EXPECT_EQ(late.angles.rangeKm, 0.0f);
  EXPECT_STREQ(messageOf(late.error), "SGP4: the satellite has decayed");
}

// Against skyfield with its own Earth rotation (its UT1 - UTC, 0.2 s for
// the sets of 2006, 0.35 to 0.38 s for those of 2026): given that UT1 - UTC,
// the look angles come as close as with UT1 taken as UTC above; without it
// they are off by the Earth's turn in that time, a few hundredths of a
// degree and a tenth of a km or two for the low orbits.
TEST(Sgp4LookAngles, WithUt1AsSkyfieldHasIt) {
  const GoldenTable table = readGoldenTable(true);
  ASSERT_GE(table.looks.size(), 150u);
  std::vector<Satellite> satellites;
  for (const auto& s : table.sets) satellites.push_back(satelliteOf(s.line1, s.line2));
  std::vector<Station> stations;
  for (const auto& s : table.stations) stations.push_back(stationOnWgs84(s.latitudeDeg, s.longitudeDeg, s.heightM));
  // The largest differences with and without UT1: angle, distance, rate.
  double worst[2][3] = {};
  for (const auto& row : table.looks) {
    SCOPED_TRACE(table.sets[row.set].name + ", station " + std::to_string(row.station) + ", " +
                 std::to_string(row.unixMillis) + " ms");
    for (const int given : {0, 1}) {
      const EarthFixedState state =
          earthFixedAt(satellites[row.set], {row.unixMillis}, nullptr, given ? row.ut1MinusUtcS : 0.0);
      ASSERT_EQ(state.error, Error::None);
      const LookAngles a = lookAnglesFrom(satellites[row.set], state, stations[row.station]);
      const double azimuth = row.elevationDeg < 89.0 ? angleDifferenceDeg(a.azimuthDeg, row.azimuthDeg) : 0.0;
      worst[given][0] = std::max({worst[given][0], azimuth, std::fabs(a.elevationDeg - row.elevationDeg),
                                  std::fabs(a.subLatitudeDeg - row.subLatitudeDeg),
                                  angleDifferenceDeg(a.subLongitudeDeg, row.subLongitudeDeg)});
      worst[given][1] = std::max({worst[given][1], std::fabs(a.rangeKm - row.rangeKm),
                                  std::fabs(a.heightKm - row.heightKm)});
      worst[given][2] = std::max(worst[given][2], std::fabs(a.rangeRateKmS - row.rangeRateKmS));
    }
  }
  std::printf("skyfield's own UT1: largest differences %.2g deg, %.2g km, %.2g km/s with UT1 - UTC given, "
              "%.2g deg, %.2g km, %.2g km/s without\n",
              worst[1][0], worst[1][1], worst[1][2], worst[0][0], worst[0][1], worst[0][2]);
  EXPECT_LT(worst[1][0], 1e-4);
  EXPECT_LT(worst[1][1], 0.01);
  EXPECT_LT(worst[1][2], 1e-5);
  // Without it the Earth stands 0.2 to 0.4 s of its turn behind.
  EXPECT_GT(worst[0][0], 0.01);
  EXPECT_GT(worst[0][1], 0.05);
}

}  // namespace
}  // namespace ky::sgp4
