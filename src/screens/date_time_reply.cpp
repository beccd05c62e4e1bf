// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/date_time_reply.h"

#include <cstdio>

namespace ky {
namespace {

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of `minDigits`..`maxDigits` digits from the front of `text`.
std::optional<int> takeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits) {
  // The whole run is counted before the limits are checked, so "123" with a limit of two digits is
  // refused instead of being read as 12 with a 3 left over. On refusal `text` stays as it was.
  std::size_t count = 0;
  while (count < text.size() && isDigit(text[count])) ++count;
  if (count < minDigits || count > maxDigits) return std::nullopt;
  int value = 0;
  // The callers allow at most four digits, so the value stays within 9999 and cannot overflow an
  // int.
  for (std::size_t i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
  text.remove_prefix(count);
  return value;
}

bool takeSeparator(std::string_view& text, char first, char second) {
  // Each separator is matched by itself, so a reply may mix them: "12-31/1999" reads like
  // "12-31-1999".
  if (text.empty() || (text.front() != first && text.front() != second)) return false;
  text.remove_prefix(1);
  return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

std::optional<DateReply> parseDateReply(std::string_view reply) {
  std::string_view text = trimBlanks(reply);
  auto month = takeNumber(text, 1, 2);
  if (!month || !takeSeparator(text, '-', '/')) return std::nullopt;
  auto day = takeNumber(text, 1, 2);
  if (!day || !takeSeparator(text, '-', '/')) return std::nullopt;
  // The year's digits are counted first because their number decides the century, and because the
  // 1 to 4 digits takeNumber accepts would let a three-digit year through.
  const std::size_t yearDigits = [&] {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n])) ++n;
    return n;
  }();
  if (yearDigits != text.size() || (yearDigits != 4 && yearDigits != 1 && yearDigits != 2)) {
    return std::nullopt;
  }
  // Always holds a value, since the check above left only 1, 2 or 4 digits.
  int year = *takeNumber(text, 1, 4);
  // "99" gives 1999 and "5" gives 1905, while "0099" has four digits and stays year 99.
  if (yearDigits <= 2) year += 1900;
  return DateReply{year, *month, *day};
}

std::optional<TimeReply> parseTimeReply(std::string_view reply) {
  std::string_view text = trimBlanks(reply);
  TimeReply time;
  auto hour = takeNumber(text, 1, 2);
  if (!hour) return std::nullopt;
  time.hour = *hour;
  // Once a separator is taken, digits must follow: "7" reads as 07:00:00, but "7:" is refused.
  if (takeSeparator(text, ':', '.')) {
    auto minute = takeNumber(text, 1, 2);
    if (!minute) return std::nullopt;
    time.minute = *minute;
    if (takeSeparator(text, ':', '.')) {
      auto second = takeNumber(text, 1, 2);
      if (!second) return std::nullopt;
      time.second = *second;
    }
  }
  // Whatever is left over refuses the whole reply, as in "12:30:15:" or "12 30".
  if (!text.empty()) return std::nullopt;
  return time;
}

bool isCalendarDate(const DateReply& date) {
  static constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes the table below.
  if (date.month < 1 || date.month > 12 || date.day < 1) return false;
  int days = kDaysInMonth[date.month - 1];
  // 2000 has a 29 February and 1900 has none.
  if (date.month == 2 && isLeapYear(date.year)) days = 29;
  return date.day <= days;
}

bool isTimeOfDay(const TimeReply& time) {
  return time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
         time.second >= 0 && time.second <= 59;
}

std::string setClockDate(Clock& clock, std::string_view reply) {
  const auto date = parseDateReply(reply);
  if (!date) return "Clock not set: give the date as mm-dd-yyyy";
  if (!isCalendarDate(*date)) return "Clock not set: no such date";
  // An empty reason from the clock means that it took the date.
  const std::string reason = clock.setDate(date->year, date->month, date->day);
  return reason.empty() ? std::string() : "Clock not set: " + reason;
}

std::string setClockTime(Clock& clock, std::string_view reply) {
  const auto time = parseTimeReply(reply);
  if (!time) return "Clock not set: give the time as hh:mm:ss";
  if (!isTimeOfDay(*time)) return "Clock not set: no such time";
  const std::string reason = clock.setTime(time->hour, time->minute, time->second);
  return reason.empty() ? std::string() : "Clock not set: " + reason;
}

std::string clockAnswer(Clock& clock, const std::string& reason) {
  if (!reason.empty()) return reason;
  // The clock is read after the setting, so the line shows what it holds now, not what was typed.
  const ClockReading now = clock.now();
  char text[64];
  std::snprintf(text, sizeof text, "Clock set: %04d-%02d-%02d %02d:%02d:%02d UTC", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  return text;
}

}  // namespace ky
