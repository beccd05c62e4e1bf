// SPDX-License-Identifier: GPL-3.0-or-later
// Only the reading and the pure rules are tested here: setting the machine's
// clock from a test is never done.
#include "platform/system_clock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

namespace ky {
namespace {

// Counts from midnight of the reading's date, in whole seconds; the millisecond field is left out,
// and a test that needs it adds it.
std::chrono::sys_seconds instantOf(const ClockReading& r) {
  using namespace std::chrono;
  return sys_days{year{r.year} / month{unsigned(r.month)} / day{unsigned(r.day)}} + hours{r.hour} +
         minutes{r.minute} + seconds{r.second};
}

TEST(SystemClock, ReadsTheMachineClockAsUtc) {
  using namespace std::chrono;
  // The bounds are floored as the reading is: with a clock at 12:00:05.7 the reading says
  // 12:00:05, which would fall before an unfloored lower bound.
  const auto before = floor<seconds>(system_clock::now());
  SystemClock clock;
  const ClockReading reading = clock.now();
  const auto after = floor<seconds>(system_clock::now());
  EXPECT_GE(instantOf(reading), before);
  EXPECT_LE(instantOf(reading), after);
  EXPECT_GE(reading.year, 2020);
}

TEST(SystemClock, ReadsTheMillisecondsPastTheSecond) {
  using namespace std::chrono;
  SystemClock clock;
  const auto before = floor<milliseconds>(system_clock::now());
  const ClockReading reading = clock.now();
  const auto after = floor<milliseconds>(system_clock::now());
  // Seconds and milliseconds must come from one look at the clock. Seconds taken at 5.999 and
  // milliseconds at 6.001 would join to 5.001, earlier than the lower bound.
  const auto at = instantOf(reading) + milliseconds{reading.millisecond};
  EXPECT_GE(reading.millisecond, 0);
  EXPECT_LE(reading.millisecond, 999);
  EXPECT_GE(at, before);
  EXPECT_LE(at, after);
}

TEST(SystemClock, RefusalsReadAsPlainReasons) {
  EXPECT_EQ(clockRefusalReason(EPERM), "permission denied");
  EXPECT_EQ(clockRefusalReason(EACCES), "permission denied");
  EXPECT_EQ(clockRefusalReason(EINVAL), "invalid date");
  EXPECT_EQ(clockRefusalReason(ENOSYS), "function not implemented");
}

TEST(SystemClock, OnlyRealDatesAndTimesAreAskedFor) {
  // With date set, a, b and c are year, month and day; otherwise hour, minute and second. 29
  // February passes in 2024 but not in 2026, and 1969 is refused although the day existed.
  struct Case {
    int a, b, c;
    bool date, valid;
  } cases[] = {
      {2026, 6, 21, true, true},  {2024, 2, 29, true, true},  {2026, 2, 29, true, false},
      {2026, 4, 31, true, false}, {2026, 0, 1, true, false},  {1969, 12, 31, true, false},
      {0, 0, 0, false, true},     {23, 59, 59, false, true},  {24, 0, 0, false, false},
      {10, 60, 0, false, false},  {10, 0, -1, false, false},
  };
  for (const Case& c : cases) {
    const bool valid = c.date ? isValidDate(c.a, c.b, c.c) : isValidTime(c.a, c.b, c.c);
    EXPECT_EQ(valid, c.valid) << c.a << " " << c.b << " " << c.c;
  }
}

}  // namespace
}  // namespace ky
