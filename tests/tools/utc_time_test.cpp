// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/utc_time.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

// Checks the conversions between Unix seconds, calendar readings and UTC texts, and the parser for
// a start time. The first test takes each instant from seconds to text and back, then through a
// ClockReading and back. The other two feed the strict and the lenient parser: accepted texts must
// give exact figures, and refused ones must leave the caller's seconds as they were.
TEST(UtcTime, InstantsAndTheirTexts) {
  // Seconds before 1970 need division that rounds down: -1 is day -1 at second 86399, while C++
  // division would give day 0 at second -1.
  const struct {
    const char* text;
    long long seconds;
  } cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2026-01-02T03:51:00Z", 1767325860},
      {"2000-02-29T23:59:59Z", 951868799},
      {"1969-12-31T23:59:59Z", -1},
      {"9999-12-31T23:59:59Z", kLastSupportedSecond},
      {"0001-01-01T00:00:00Z", kFirstSupportedSecond},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utcText(c.seconds), c.text);
    long long parsed = 0;
    ASSERT_TRUE(parseUtcText(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed, c.seconds) << c.text;
    const ClockReading r = clockReadingOf(c.seconds);
    EXPECT_EQ(unixSecondsOf(r), c.seconds);
  }
}

TEST(UtcTime, RefusesWhatIsNotAnInstant) {
  for (const char* text : {"", "2026-01-02", "2026-01-02 03:51:00", "2026-13-01T00:00:00", "2026-02-29T00:00:00",
                           "2100-02-29T00:00:00", "2026-01-02T24:00:00", "2026-01-02T03:60:00",
                           "2026-01-02T03:51:60", "0000-01-01T00:00:00", "2026-1-02T03:51:00", "+026-01-02T03:51:00",
                           "2026-01-02T03:51:00ZZ"}) {
    // 42 is a marker: a parser that stored a partial result before refusing would change it.
    long long parsed = 42;
    EXPECT_FALSE(parseUtcText(text, parsed)) << text;
    EXPECT_EQ(parsed, 42);
  }
  // 2000 is a leap year because 400 divides it; 2100, refused above, is divisible by 100 only.
  long long leap = 0;
  EXPECT_TRUE(parseUtcText("2000-02-29T00:00:00", leap));
  EXPECT_TRUE(parseUtcText("2026-01-02T03:51:00", leap));  // Z is optional
}

TEST(UtcTime, StartForms) {
  // The parser gets the current time as an argument, so "now" gives a fixed result whenever the
  // test runs.
  const long long now = 1782075000;  // 2026-06-21T20:50:00Z
  const struct {
    const char* text;
    long long seconds;
    int millis;
  } cases[] = {
      {"now", now, 0},
      {"2026-06-21T20:50:00", now, 0},
      {"2026-06-21T20:50:00Z", now, 0},
      {"2026-06-21T22:50:00+02:00", now, 0},
      {"2026-06-21T16:20:00-0430", now, 0},
      {"2026-06-21T23:50:00+03", now, 0},
      {"2026-06-22T00:20:00.250+03:30", now, 250},
      {"2026-06-21T20:50:00.5Z", now, 500},
      {"2026-06-21T20:50:00.123456789", now, 123},
      {"@1782075000", now, 0},
      {"@1782075000.75", now, 750},
      {"@0", 0, 0},
      {"@-1.25", -2, 750},
      {"0001-01-01T00:00:00Z", kFirstSupportedSecond, 0},
      // The forms people and scripts type: minutes without seconds, a blank
      // or t for the T, a small z, "now" in any case.
      {"2026-06-21T20:50Z", now, 0},
      {"2026-06-21T20:50", now, 0},
      {"2026-06-21 20:50:00", now, 0},
      {"2026-06-21 20:50", now, 0},
      {"2026-06-21t20:50:00z", now, 0},
      {"2026-06-21T22:50+02:00", now, 0},
      {"NOW", now, 0},
      {"Now", now, 0},
  };
  // Millis count forward from the second, even before 1970: "@-1.25" is second -2 plus 750 ms.
  for (const auto& c : cases) {
    long long seconds = 42;
    int millis = 42;
    ASSERT_TRUE(parseStartText(c.text, now, seconds, millis)) << c.text;
    EXPECT_EQ(seconds, c.seconds) << c.text;
    EXPECT_EQ(millis, c.millis) << c.text;
  }
  // The last two are in range as written, but their offsets move them an hour outside the
  // supported span.
  for (const char* text : {"", "now!", "nowt", "@", "@1.2.3", "@12a", "@99999999999999", "2026-06-21T20:50:00.",
                           "2026-06-21T20:50:00+2:00", "2026-06-21T20:50:00+02:60", "2026-06-21T20:50:00+24:00",
                           "2026-06-21T20:50:00 +02:00", "2026-06-21T20:50:00+02:00Z", "2026-06-21T20:5",
                           "2026-06-21T20:50.5", "2026-06-21T20:50:0", "2026-06-21_20:50", "2026-06-21  20:50",
                           "0001-01-01T00:00:00+01:00", "9999-12-31T23:59:59-01:00"}) {
    long long seconds = 42;
    int millis = 42;
    EXPECT_FALSE(parseStartText(text, now, seconds, millis)) << text;
    EXPECT_EQ(seconds, 42) << text;
  }
  // Millis are padded to three digits, so 5 reads .005, not .5.
  EXPECT_EQ(utcMillisText(now, 5), "2026-06-21T20:50:00.005Z");
}

}  // namespace
}  // namespace ky
