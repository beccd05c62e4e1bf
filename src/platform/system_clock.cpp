// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>

#include "platform/error_text.h"

namespace ky {

namespace {

// Reads and sets the operating system's real-time clock through broken-down UTC time. Each setter
// checks its values, reads the present instant, replaces the fields it names and writes the whole
// instant back through setInstant. The checks must come first, because timegm would turn an
// out-of-range field into another date instead of refusing it.
struct Instant {
  std::tm utc{};
  long nanoseconds = 0;
};

Instant readNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  Instant instant;
  gmtime_r(&ts.tv_sec, &instant.utc);
  instant.nanoseconds = ts.tv_nsec;
  return instant;
}

std::string setInstant(std::tm utc, long nanoseconds) {
  const std::time_t seconds = timegm(&utc);
  // From 1970 on, -1 can only mean failure, since as a time it is the last second of 1969.
  if (seconds == std::time_t(-1)) return clockRefusalReason(EINVAL);
  const timespec ts{seconds, nanoseconds};
  if (clock_settime(CLOCK_REALTIME, &ts) != 0) return clockRefusalReason(errno);
  return "";
}

}  // namespace

bool isValidDate(int year, int month, int day) {
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  return std::chrono::year_month_day{std::chrono::year{year} / std::chrono::month{unsigned(month)} / std::chrono::day{unsigned(day)}}.ok();
}

bool isValidTime(int hour, int minute, int second) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::string clockRefusalReason(int errorNumber) {
  return errorNumber == EINVAL ? "invalid date" : plainErrorText(errorNumber);
}

ClockReading SystemClock::now() {
  const Instant instant = readNow();
  const std::tm& t = instant.utc;
  // tm counts years from 1900 and months from 0. The division cuts off rather than rounds, so
  // 999,999,999 ns gives 999 ms and never 1000.
  return ClockReading{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                      t.tm_min,         t.tm_sec,   int(instant.nanoseconds / 1'000'000)};
}

std::string SystemClock::setDate(int year, int month, int day) {
  if (!isValidDate(year, month, day)) return "invalid date";
  Instant instant = readNow();
  instant.utc.tm_year = year - 1900;
  instant.utc.tm_mon = month - 1;
  instant.utc.tm_mday = day;
  return setInstant(instant.utc, instant.nanoseconds);
}

std::string SystemClock::setTime(int hour, int minute, int second) {
  if (!isValidTime(hour, minute, second)) return "invalid time";
  Instant instant = readNow();
  instant.utc.tm_hour = hour;
  instant.utc.tm_min = minute;
  instant.utc.tm_sec = second;
  // The fraction is dropped so that the named second starts at the moment of setting, whereas
  // setDate carries the fraction over.
  return setInstant(instant.utc, 0);
}

}  // namespace ky
