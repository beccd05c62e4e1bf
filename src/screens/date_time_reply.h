// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace ky {

struct DateReply {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct TimeReply {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// "mm-dd-yyyy": month and day of one or two digits, "-" or "/" between the
// parts, a four-digit year (one or two digits mean 1900 plus that number).
// Surrounding blanks are allowed; anything else gives no date.
std::optional<DateReply> parseDateReply(std::string_view reply);

// "hh[:mm[:ss]]": parts of one or two digits separated by ":" or ".", a
// missing part counting as 0.
std::optional<TimeReply> parseTimeReply(std::string_view reply);

bool isCalendarDate(const DateReply& date);
bool isTimeOfDay(const TimeReply& time);

// Reads the operator's reply and hands it to the clock. Returns "" when the
// clock took it, else the line to show on the page ("Clock not set: ...");
// the clock is asked nothing unless the reply names a real date or time, so
// no operating system can turn month 13 into January of the next year.
std::string setClockDate(Clock& clock, std::string_view reply);
std::string setClockTime(Clock& clock, std::string_view reply);

// What the page shows after a date or time reply: the refusal `reason` when
// there is one, else "Clock set: yyyy-mm-dd hh:mm:ss UTC" as the clock now
// reads, so that a setting that took is told from a key that did nothing.
std::string clockAnswer(Clock& clock, const std::string& reason);

}  // namespace ky
