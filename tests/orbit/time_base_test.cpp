// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/time_base.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ky {
namespace {

struct DateCase {
  float year, month, day;
  float wholeDay;
};

TEST(TimeBase, DayNumbersOfDates) {
  const DateCase cases[] = {
      {2000, 1, 1, 730135},  {1990, 1, 0, 726482},  {2026, 1, 1, 739632},
      {2026, 6, 21, 739803},  // proleptic Gregorian ordinal + 15 from 1900 to 2100
      {1900, 3, 1, 693670},  {2100, 2, 28, 766718}, {2000, 2, 29, 730194},
      {2026, 2, 31, 739632 + 61},  // days beyond the month count on into March
  };
  for (const DateCase& c : cases)
    EXPECT_EQ(daysFromDate(c.year, c.month, c.day), c.wholeDay) << c.year << '-' << c.month << '-' << c.day;
}

TEST(TimeBase, LeapDaysEveryFourthYearIncluding2100) {
  EXPECT_EQ(daysFromDate(2000, 3, 1) - daysFromDate(2000, 2, 29), 1);
  EXPECT_EQ(daysFromDate(2000, 3, 1) - daysFromDate(2000, 2, 28), 2);
  EXPECT_EQ(daysFromDate(2100, 3, 1) - daysFromDate(2100, 2, 28), 2);
  EXPECT_EQ(daysFromDate(2027, 3, 1) - daysFromDate(2027, 2, 28), 1);
}

TEST(TimeBase, MonthTermTable) {
  // With day 428 the result is floor(year * 365.25) + the month term; January
  // and February are months 13 and 14 of the year before.
  const float expected[] = {122, 153, 183, 214, 244, 275, 306, 336, 367, 397, 428, 459};
  const float yearTerm = float(std::floor(2001 * 365.25));
  for (int adjusted = 3; adjusted <= 14; ++adjusted) {
    const float year = adjusted <= 12 ? 2001 : 2002;
    const float month = float(adjusted <= 12 ? adjusted : adjusted - 12);
    EXPECT_EQ(daysFromDate(year, month, 428) - yearTerm, expected[adjusted - 3]) << "month " << adjusted;
  }
}

TEST(TimeBase, ClockReadingsToTheSecond) {
  const DayNumber last = dayNumberOf({2026, 1, 2, 23, 59, 59});
  EXPECT_EQ(last.wholeDay, 739633);
  EXPECT_EQ(last.dayFraction, 0.99998844f);
  EXPECT_EQ(last.dayFraction, float(0.999988426));
  EXPECT_EQ(dayNumberOf({2026, 1, 2, 0, 0, 0}).dayFraction, 0);
  EXPECT_EQ(dayNumberOf({2026, 1, 2, 12, 0, 0}).dayFraction, 0.5f);

  const DayNumber read = dayNumberOf({2026, 6, 21, 10, 0, 0});
  EXPECT_EQ(read.wholeDay, 739803);
  EXPECT_EQ(read.dayFraction, float(10 / 24.0));
}

TEST(TimeBase, EpochsSplitIntoDayAndFraction) {
  const DayNumber epoch = epochToDayNumber(2026, 1.5f);
  EXPECT_EQ(epoch.wholeDay, 739632);
  EXPECT_EQ(epoch.dayFraction, 0.5f);
  const DayNumber late = epochToDayNumber(2001, 123.45678901f);
  EXPECT_EQ(late.wholeDay, daysFromDate(2001, 1, 0) + 123);
  EXPECT_EQ(late.dayFraction, float(double(123.45678901f) - 123));
}

TEST(TimeBase, ElapsedDaysAcrossTheYearAndBeforeTheEpoch) {
  const DayNumber now = dayNumberOf({2027, 1, 2, 0, 0, 0});
  const DayNumber epoch = epochToDayNumber(2026, 365.0f);
  EXPECT_EQ(elapsedDays(now, epoch, 0), 2.0f);
  EXPECT_EQ(elapsedDays(now, epoch, 0.25f), 2.25f);
  EXPECT_EQ(elapsedDays(epoch, now, 0), -2.0f);  // before the epoch: negative, not rejected
  // The split keeps one second visible at day numbers near 7.4e5.
  const DayNumber oneSecondLater = dayNumberOf({2027, 1, 2, 0, 0, 1});
  EXPECT_NEAR(elapsedDays(oneSecondLater, epoch, 0) - 2.0f, 1 / 86400.0, 2.5e-7);  // one float step at 2
  // Before any clock reading the elapsed time is minus the epoch's day number.
  EXPECT_EQ(elapsedDays(DayNumber{}, epochToDayNumber(2026, 1.5f), 0), -739632.5f);
}

}  // namespace
}  // namespace ky
