// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/look_angles.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "orbit/orbit_failure.h"
#include "orbit/orbit_model.h"
#include "station/station_settings.h"
#include "orbit/sun_elements.h"
#include "orbit/time_base.h"
#include "support/oulu_station.h"

namespace ky {
namespace {

// A printed figure: the value must round to it, so the tolerance is half a
// unit of its last digit.
struct Figure {
  const char* name;
  // A pointer to member lets one table name whichever float fields a test wants to check.
  float LookAngles::*field;
  double printed;
  int decimals;
};

void expectFigures(const LookAngles& a, const std::vector<Figure>& figures) {
  for (const Figure& f : figures) {
    // For 1592.5 with one decimal this gives 0.05, so anything from 1592.45 to 1592.55 passes.
    const double tolerance = 0.5 * std::pow(10.0, -f.decimals);
    EXPECT_NEAR(a.*(f.field), f.printed, tolerance) << f.name;
  }
}

// Takes the whole route from settings and elements to angles, building the model anew on each
// call. The passes pointer may be null when the count is of no interest.
LookAngles at(const StationSettings& s, const ElementSet& e, ClockReading clock, int* passes) {
  return computeLookAngles(computeOrbitModel(stationPosition(s), e), dayNumberOf(clock), 0,
                           passes);
}

TEST(LookAngles, WorkedExampleComesOutToEveryPrintedDigit) {
  int passes = 0;
  const LookAngles a = at(workedExampleStation(), workedExampleElements(), {2026, 1, 2, 3, 51, 0}, &passes);
  expectFigures(a, {{"azimuthDeg", &LookAngles::azimuthDeg, 187.04, 2},
                    {"elevationDeg", &LookAngles::elevationDeg, 8.74, 2},
                    {"rangeKm", &LookAngles::rangeKm, 1592.5, 1},
                    {"rangeRateKmS", &LookAngles::rangeRateKmS, -0.946, 3},
                    {"subLatitudeDeg", &LookAngles::subLatitudeDeg, 51.58, 2},
                    {"subLongitudeDeg", &LookAngles::subLongitudeDeg, 22.88, 2},
                    {"heightKm", &LookAngles::heightKm, 413.3, 1}});
  // The reading is 951 minutes after the epoch, or 0.6604 days. At 15.5 orbits a day that is
  // 10.236 orbits, and with the 0.75 of a turn already done at the epoch 10.986: ten orbits
  // completed since number 50000.
  EXPECT_EQ(a.orbitNumber, 50010);
  // The remaining 0.986 of a turn, counted in 256ths, is 252.5 and is cut to 252.
  EXPECT_EQ(a.meanAnomaly256, 252);
  EXPECT_EQ(passes, 2);
}

TEST(LookAngles, SunAtMidsummerNoon) {
  StationSettings s = workedExampleStation();
  int passes = 0;
  const LookAngles a = at(s, sunElementSet(), {2026, 6, 21, 10, 0, 0}, &passes);
  // A float near 2.15 million km moves in steps of 0.25, so the range is checked to the whole
  // kilometre only.
  expectFigures(a, {{"azimuthDeg", &LookAngles::azimuthDeg, 174.29, 2},
                    {"elevationDeg", &LookAngles::elevationDeg, 48.19, 2},
                    {"subLatitudeDeg", &LookAngles::subLatitudeDeg, 23.44, 2},
                    {"subLongitudeDeg", &LookAngles::subLongitudeDeg, 29.64, 2},
                    {"rangeKm", &LookAngles::rangeKm, 2153597, 0}});
  EXPECT_EQ(a.meanAnomaly256, 118);
  EXPECT_EQ(passes, 1);
}

// Between the solstices the sun's latitude swings from 23.44 to -23.44, and the noon elevation
// falls by nearly the same 47 degrees, from 48.19 to 1.28.
TEST(LookAngles, SunAtMidwinterNoon) {
  const LookAngles a = at(workedExampleStation(), sunElementSet(), {2026, 12, 21, 10, 0, 0}, nullptr);
  expectFigures(a, {{"azimuthDeg", &LookAngles::azimuthDeg, 176.05, 2},
                    {"elevationDeg", &LookAngles::elevationDeg, 1.28, 2},
                    {"subLatitudeDeg", &LookAngles::subLatitudeDeg, -23.44, 2}});
}

TEST(LookAngles, BeforeTheEpochTheOrbitNumberIsLower) {
  // 31 December 2025 12:00 is one day before the epoch: 15.5 orbits back
  // from a mean anomaly of 270 degrees.
  const LookAngles a = at(workedExampleStation(), workedExampleElements(), {2025, 12, 31, 12, 0, 0}, nullptr);
  // 0.75 - 15.5 is -14.75, which must be floored to -15 to give 49985. Cutting toward zero would
  // give 49986.
  EXPECT_EQ(a.orbitNumber, 49985);
  EXPECT_GE(a.meanAnomaly256, 0);
  EXPECT_LE(a.meanAnomaly256, 255);
}

TEST(LookAngles, EveryFieldStaysInItsRangeOverADay) {
  const StationSettings s = workedExampleStation();
  const OrbitModel m = computeOrbitModel(stationPosition(s), workedExampleElements());
  const DayNumber start = dayNumberOf({2026, 1, 2, 0, 0, 0});
  // Makes sure the day really contains western longitudes; without them the check for 0 to 360
  // would prove little.
  bool westOfGreenwich = false;
  for (int minute = 0; minute < 1440; ++minute) {
    // The day number stays fixed and the offset, a fraction of a day, carries the time forward.
    const LookAngles a = computeLookAngles(m, start, float(minute / 1440.0));
    ASSERT_GE(a.azimuthDeg, 0);
    // 360 itself is allowed, since a tiny negative angle raised by a full turn rounds to it in a
    // float.
    ASSERT_LE(a.azimuthDeg, 360);
    ASSERT_GE(a.elevationDeg, -90);
    ASSERT_LE(a.elevationDeg, 90);
    ASSERT_GE(a.subLatitudeDeg, -90);
    ASSERT_LE(a.subLatitudeDeg, 90);
    ASSERT_GE(a.subLongitudeDeg, 0);  // 10 degrees west is 350
    ASSERT_LE(a.subLongitudeDeg, 360);
    westOfGreenwich = westOfGreenwich || a.subLongitudeDeg > 180;
  }
  EXPECT_TRUE(westOfGreenwich);
}

// The offset of 3e38 still fits a float, whose largest value is about 3.4e38, but multiplied by
// the orbits per day it no longer does. The last call reuses the same model after both throws.
TEST(LookAngles, FailuresAreReportedNotPrinted) {
  const StationSettings s = workedExampleStation();
  const OrbitModel m = computeOrbitModel(stationPosition(s), workedExampleElements());
  const DayNumber now = dayNumberOf({2026, 1, 2, 3, 51, 0});
  // The mean anomaly overflows the 32-bit range.
  EXPECT_THROW(computeLookAngles(m, now, 3e38f), OrbitFailure);
  // A model never set up: the station sits at the satellite's place.
  EXPECT_THROW(computeLookAngles(OrbitModel{}, now, 0), OrbitFailure);
  // A failure leaves nothing behind for the next evaluation.
  EXPECT_NO_THROW(computeLookAngles(m, now, 0));
}

// Floating-point exception flags stay raised until something clears them, so flags from earlier
// work must neither cause a failure nor hide one.
TEST(LookAngles, FlagsLeftRaisedByEarlierWorkAreNotAFailure) {
  const StationSettings s = workedExampleStation();
  const OrbitModel m = computeOrbitModel(stationPosition(s), workedExampleElements());
  const DayNumber now = dayNumberOf({2026, 1, 2, 3, 51, 0});
  // The reference is taken before any flag is raised, and the later results must match it bit for
  // bit.
  const LookAngles clean = computeLookAngles(m, now, 0);
  for (int flag : {FE_DIVBYZERO, FE_INVALID, FE_OVERFLOW}) {
    std::feraiseexcept(flag);
    int passes = 0;
    const LookAngles a = computeLookAngles(m, now, 0, &passes);
    EXPECT_EQ(std::memcmp(&a, &clean, sizeof a), 0) << flag;
    EXPECT_EQ(passes, 2);
    // The evaluation's own failure is still one, with the flags raised before.
    std::feraiseexcept(flag);
    EXPECT_THROW(computeLookAngles(m, now, 3e38f), OrbitFailure) << flag;
  }
  // The flags belong to the thread, so they are cleared here to keep them out of later tests.
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(LookAngles, EccentricityNearOneDoesNotHang) {
  ElementSet e = workedExampleElements();
  e.eccentricity = 0.999f;
  // At half an orbit a day, the 200 steps of 0.01 day cover almost one full orbit, including the
  // stretch near perigee where the iteration has the hardest time.
  e.meanMotionRevPerDay = 0.5f;
  const StationSettings s = workedExampleStation();
  const OrbitModel m = computeOrbitModel(stationPosition(s), e);
  const DayNumber start = dayNumberOf({2026, 1, 2, 0, 0, 0});
  for (int step = 0; step < 200; ++step) {
    // Starts at 0 for each step, so a count cannot carry over from the step before.
    int passes = 0;
    try {
      computeLookAngles(m, start, float(step / 100.0), &passes);
    } catch (const OrbitFailure&) {
      continue;  // a failure is a fine answer; a hang is not
    }
    EXPECT_LE(passes, 10000);
  }
}

}  // namespace
}  // namespace ky
