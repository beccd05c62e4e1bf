// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/instant_look_angles.h"

#include <cmath>

#include "orbit/time_base.h"
#include "calendar/unix_seconds.h"

namespace ky {

UtcInstant instantOf(const ClockReading& reading) {
  return plusMillis(instantOfUnixSeconds(unixSecondsOf(reading)), reading.millisecond);
}

DayNumber dayNumberOfWholeSecond(UtcInstant instant) {
  return dayNumberOf(clockReadingOf(wholeUnixSecondOf(instant)));
}

float subSecondOffsetDays(UtcInstant instant) {
  return float(double(millisIntoSecond(instant)) / double(kMillisPerDay));
}

UtcInstant wholeSecondOfDayNumber(DayNumber day) {
  constexpr long long kSecondsPerDay = 86400;
  const long long second = std::llround(double(day.dayFraction) * double(kSecondsPerDay));
  // The day count has a leap day every fourth year, the calendar not in
  // 1900 or 2100: away from 1901-2099 the days since 1970 are found as those
  // of the date whose count it is.
  long long unixDay = std::llround(double(day.wholeDay) - double(daysFromDate(1970, 1, 1)));
  for (int i = 0; i < 4; ++i) {
    const ClockReading date = clockReadingOf(unixDay * kSecondsPerDay);
    const float count = daysFromDate(float(date.year), float(date.month), float(date.day));
    if (count == day.wholeDay) break;
    unixDay += std::llround(double(day.wholeDay) - double(count));
  }
  return instantOfUnixSeconds(unixDay * kSecondsPerDay + second);
}

LookAngles classicLookAnglesAt(const OrbitModel& model, UtcInstant instant) {
  return computeLookAngles(model, dayNumberOfWholeSecond(instant), subSecondOffsetDays(instant));
}

}  // namespace ky
