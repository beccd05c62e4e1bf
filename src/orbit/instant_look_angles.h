// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "orbit/day_number.h"
#include "orbit/look_angles.h"
#include "orbit/utc_instant.h"

namespace ky {

struct OrbitModel;
struct ClockReading;

// The exact instant of a clock reading, its milliseconds included.
UtcInstant instantOf(const ClockReading& reading);

// The classic model at an exact instant: the day number of the instant's
// whole second, exactly as a clock reading of that second gives it, and the
// milliseconds past it as offsetDays. At a whole second this is the
// evaluation of tracking to the bit.
DayNumber dayNumberOfWholeSecond(UtcInstant instant);
float subSecondOffsetDays(UtcInstant instant);

// The whole second whose clock reading has the day number `day`, the
// fraction rounded to the second: the inverse of dayNumberOfWholeSecond for
// every day number a clock reading gives.
UtcInstant wholeSecondOfDayNumber(DayNumber day);

LookAngles classicLookAnglesAt(const OrbitModel& model, UtcInstant instant);

}  // namespace ky
