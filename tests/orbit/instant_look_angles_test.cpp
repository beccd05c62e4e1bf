// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/instant_look_angles.h"

#include <gtest/gtest.h>

#include <cstring>

#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "calendar/unix_seconds.h"
#include "support/oulu_station.h"

namespace ky {
namespace {

// Look angles for a UTC instant in milliseconds are compared with those for a clock reading, using
// one model built from the worked example. A whole second must give the same bits by either route,
// and milliseconds must move the satellite on within the second. The remaining tests cover the
// conversions underneath: splitting an instant into second and milliseconds, and going to a day
// number and back.
OrbitModel workedModel() {
  return computeOrbitModel(stationPosition(workedExampleStation()), workedExampleElements());
}

// Comparing bytes is stricter than comparing values: 0 and -0 count as different here.
bool sameBits(const LookAngles& a, const LookAngles& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(InstantLookAngles, AWholeSecondIsTheClockReadingOfThatSecondToTheBit) {
  const OrbitModel model = workedModel();
  const ClockReading reading{2026, 1, 2, 3, 51, 0};
  const UtcInstant instant = instantOfUnixSeconds(unixSecondsOf(reading));
  EXPECT_TRUE(sameBits(classicLookAnglesAt(model, instant),
                       computeLookAngles(model, dayNumberOf(reading), 0)));
}

TEST(InstantLookAngles, MillisecondsPastTheSecondMoveTheSatelliteBetweenTheSeconds) {
  const OrbitModel model = workedModel();
  const long long second = unixSecondsOf({2026, 1, 2, 3, 51, 0});
  const LookAngles at0 = classicLookAnglesAt(model, instantOfUnixSeconds(second));
  const LookAngles atHalf = classicLookAnglesAt(model, plusMillis(instantOfUnixSeconds(second), 500));
  const LookAngles at1 = classicLookAnglesAt(model, instantOfUnixSeconds(second + 1));
  // A low satellite moves about 7 km a second: half a second lies between.
  EXPECT_GT(atHalf.rangeKm, std::min(at0.rangeKm, at1.rangeKm));
  EXPECT_LT(atHalf.rangeKm, std::max(at0.rangeKm, at1.rangeKm));
  // The range does not change quite linearly. At about 1600 km and 7 km/s it curves by roughly
  // 0.03 km/s², which moves the midpoint by at most about 0.004 km, inside the tolerance.
  EXPECT_NEAR(atHalf.rangeKm, (at0.rangeKm + at1.rangeKm) / 2, 0.01);
}

TEST(InstantLookAngles, AClockReadingsInstantHoldsItsMilliseconds) {
  const ClockReading reading{2026, 6, 21, 10, 9, 25, 731};
  const UtcInstant instant = instantOf(reading);
  // The reading's 731 ms must not reach the whole second; they come back separately.
  EXPECT_EQ(wholeUnixSecondOf(instant), unixSecondsOf(reading));
  EXPECT_EQ(millisIntoSecond(instant), 731);
  EXPECT_EQ(instantOf(ClockReading{1970, 1, 1, 0, 0, 1, 5}).unixMillis, 1005);
}

// Flooring turns -1 ms into second -1 plus 999 ms. Cutting toward zero would give second 0 and
// land on 1 January 1970.
TEST(InstantLookAngles, BeforeNineteenSeventyTheSecondIsFloored) {
  const UtcInstant instant{-1};  // 1969-12-31 23:59:59.999
  const DayNumber day = dayNumberOfWholeSecond(instant);
  EXPECT_EQ(day.wholeDay, daysFromDate(1969, 12, 31));
  EXPECT_FLOAT_EQ(day.dayFraction, float(23 / 24.0 + 59 / 1440.0 + 59 / 86400.0));
  EXPECT_FLOAT_EQ(subSecondOffsetDays(instant), float(0.999 / 86400));
}

// Back from a clock reading's day number to its second, across the years
// whose leap days the day count and the calendar do not share (1900, 2100),
// before 1970 and at the last second of a day.
TEST(InstantLookAngles, TheDayNumberOfAReadingGivesItsSecondBack) {
  const ClockReading readings[] = {{2026, 6, 21, 10, 0, 7},  {2026, 12, 31, 23, 59, 59}, {2000, 2, 29, 12, 0, 0},
                                   {1969, 12, 31, 23, 59, 59}, {1900, 3, 1, 0, 0, 1},   {2100, 3, 1, 6, 30, 0},
                                   {2200, 2, 28, 18, 0, 0},   {1, 1, 1, 0, 0, 0},        {9999, 12, 31, 23, 59, 59}};
  for (const ClockReading& r : readings) {
    const long long second = unixSecondsOf(r);
    EXPECT_EQ(wholeSecondOfDayNumber(dayNumberOf(r)), instantOfUnixSeconds(second)) << r.year << "-" << r.month;
    // Even 999 ms must not push the result into the next second, which for the 23:59:59 readings
    // would also be the next day.
    EXPECT_EQ(wholeSecondOfDayNumber(dayNumberOfWholeSecond(plusMillis(instantOfUnixSeconds(second), 999))),
              instantOfUnixSeconds(second));
  }
}

}  // namespace
}  // namespace ky
