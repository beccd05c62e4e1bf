// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/date_time_reply.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace ky {
namespace {

// Checks the path of a typed date or time from text to clock. The parse functions judge the form
// alone, so 13-01-2026 and 25:00:00 are readable; isCalendarDate knows which dates exist.
// setClockDate and setClockTime put reading and checking before the request to the clock, and
// return an empty string when it was set or else the line to show.
struct DateCase {
  const char* reply;
  bool readable;
  int year, month, day;
};

TEST(DateReply, ReadsMonthDayYearWithEitherSeparator) {
  const DateCase cases[] = {
      {"06-21-2026", true, 2026, 6, 21},
      {"6/1/2026", true, 2026, 6, 1},
      {"12-31/1999", true, 1999, 12, 31},
      {"  06-21-2026  ", true, 2026, 6, 21},
      {"3-7-95", true, 1995, 3, 7},     // a two-digit year is 1900 plus it
      {"3-7-5", true, 1905, 3, 7},
      {"13-01-2026", true, 2026, 13, 1},  // readable; the calendar check refuses it
      {"", false, 0, 0, 0},
      {"06-21", false, 0, 0, 0},
      {"06.21.2026", false, 0, 0, 0},
      {"06-21-026", false, 0, 0, 0},
      {"06-21-20266", false, 0, 0, 0},
      {"123-1-2026", false, 0, 0, 0},
      {"06-21-2026x", false, 0, 0, 0},
      {"a6-21-2026", false, 0, 0, 0},
  };
  for (const DateCase& c : cases) {
    const auto date = parseDateReply(c.reply);
    // The ASSERT stops the test if the outcome is not the one expected. The continue below then
    // skips the rows that are rightly unreadable, whose optional must not be dereferenced.
    ASSERT_EQ(date.has_value(), c.readable) << '"' << c.reply << '"';
    if (!date) continue;
    EXPECT_EQ(date->year, c.year) << c.reply;
    EXPECT_EQ(date->month, c.month) << c.reply;
    EXPECT_EQ(date->day, c.day) << c.reply;
  }
}

struct TimeCase {
  const char* reply;
  bool readable;
  int hour, minute, second;
};

// Missing minutes or seconds count as zero, and a single digit is a whole number: "7:5" is 7:05,
// not 7:50. A separator with nothing after it, as in "10:", makes the reply unreadable.
TEST(TimeReply, ReadsHoursWithOptionalMinutesAndSeconds) {
  const TimeCase cases[] = {
      {"10:00:00", true, 10, 0, 0},
      {"10", true, 10, 0, 0},
      {"7:5", true, 7, 5, 0},
      {"23.59.58", true, 23, 59, 58},
      {"1:02.3", true, 1, 2, 3},
      {" 10:30 ", true, 10, 30, 0},
      {"25:00:00", true, 25, 0, 0},  // readable; the range check refuses it
      {"", false, 0, 0, 0},
      {"10:", false, 0, 0, 0},
      {"10-30", false, 0, 0, 0},
      {"100:00", false, 0, 0, 0},
      {"10:00:00:00", false, 0, 0, 0},
      {"ten", false, 0, 0, 0},
  };
  for (const TimeCase& c : cases) {
    const auto time = parseTimeReply(c.reply);
    ASSERT_EQ(time.has_value(), c.readable) << '"' << c.reply << '"';
    if (!time) continue;
    EXPECT_EQ(time->hour, c.hour) << c.reply;
    EXPECT_EQ(time->minute, c.minute) << c.reply;
    EXPECT_EQ(time->second, c.second) << c.reply;
  }
}

TEST(DateReply, CalendarCheckKnowsMonthLengthsAndLeapYears) {
  EXPECT_TRUE(isCalendarDate({2024, 2, 29}));
  EXPECT_FALSE(isCalendarDate({2026, 2, 29}));
  // A century year is a leap year only when 400 divides it, so 1900 has no 29 February while 2000
  // below has one.
  EXPECT_FALSE(isCalendarDate({1900, 2, 29}));
  EXPECT_TRUE(isCalendarDate({2000, 2, 29}));
  EXPECT_FALSE(isCalendarDate({2026, 4, 31}));
  EXPECT_FALSE(isCalendarDate({2026, 13, 1}));
  EXPECT_FALSE(isCalendarDate({2026, 0, 1}));
  EXPECT_FALSE(isCalendarDate({2026, 1, 0}));
}

// One reply for the ClockReply table; isDate chooses between setClockDate and setClockTime.
struct ClockCase {
  bool isDate;
  const char* reply;
  const char* request;  // what the clock is asked, "" for nothing
  const char* shown;    // what the page shows, "" when set
};

TEST(ClockReply, HandsOnlyRealDatesAndTimesToTheClock) {
  const ClockCase cases[] = {
      {true, "06-21-2026", "date 2026-06-21", ""},
      {true, "6/1/95", "date 1995-06-01", ""},
      {false, "10:00:00", "time 10:00:00", ""},
      {false, "9.5", "time 09:05:00", ""},
      {true, "13-01-2026", "", "Clock not set: no such date"},
      {true, "02-30-2026", "", "Clock not set: no such date"},
      {true, "tomorrow", "", "Clock not set: give the date as mm-dd-yyyy"},
      {false, "25:00", "", "Clock not set: no such time"},
      {false, "10:60", "", "Clock not set: no such time"},
      {false, "", "", "Clock not set: give the time as hh:mm:ss"},
  };
  for (const ClockCase& c : cases) {
    // A new clock for each row keeps setRequests down to what this one reply caused.
    FakeClock clock;
    const std::string shown = c.isDate ? setClockDate(clock, c.reply) : setClockTime(clock, c.reply);
    EXPECT_EQ(shown, c.shown) << c.reply;
    // A reply that can't be read or doesn't exist must be stopped before the clock, so the list of
    // requests has to stay empty, not merely the clock unchanged.
    if (*c.request == '\0') {
      EXPECT_TRUE(clock.setRequests.empty()) << c.reply;
    } else {
      // Has to be an ASSERT, because indexing an empty vector on the next line is undefined.
      ASSERT_EQ(clock.setRequests.size(), 1u) << c.reply;
      EXPECT_EQ(clock.setRequests[0], c.request) << c.reply;
    }
  }
}

TEST(ClockReply, RefusalIsReportedWithItsReason) {
  FakeClock clock;
  clock.set({2026, 6, 21, 10, 0, 0});
  clock.refuseWith("permission denied");
  // The date itself is valid, so this reason can only come from the clock; it is passed on behind
  // the same "Clock not set: " as the page's own reasons.
  EXPECT_EQ(setClockDate(clock, "01-02-2027"), "Clock not set: permission denied");
  EXPECT_EQ(setClockTime(clock, "11:00"), "Clock not set: permission denied");
  const ClockReading now = clock.now();
  // After both refusals the clock still gives its old year and hour, not 2027 and 11.
  EXPECT_EQ(now.year, 2026);
  EXPECT_EQ(now.hour, 10);
}

}  // namespace
}  // namespace ky
