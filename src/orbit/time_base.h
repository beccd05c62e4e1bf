// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "calendar/clock_reading.h"
#include "orbit/day_number.h"

namespace ky {

// Whole day number on the continuous count (day 1 = 1 January of year 1,
// a leap year every fourth year). Day 0 means the last day of the month before.
float daysFromDate(float year, float month, float day);

// The instant of one clock reading (whole seconds, UTC).
DayNumber dayNumberOf(const ClockReading& reading);

// The epoch of an element set: full year and day of year (1.0 = 1 January 00:00).
DayNumber epochToDayNumber(float epochYear, float epochDay);

// The age of an element set with this epoch at `now`, in days (negative for
// a set from the future), in 64 bits: the age the operator is shown.
double elementAgeDays(float epochYear, float epochDay, DayNumber now);

// Days from `epoch` to `now`, plus `offsetDays`: the whole days are subtracted
// before the fractions are added, so the 32-bit result resolves seconds.
// Inline: it starts every position evaluation.
inline float elapsedDays(DayNumber now, DayNumber epoch, float offsetDays) {
  const float sinceEpoch = float((double(now.wholeDay) - epoch.wholeDay) +
                                 (double(now.dayFraction) - epoch.dayFraction));
  return float(double(sinceEpoch) + offsetDays);
}

}  // namespace ky
