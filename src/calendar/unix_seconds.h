// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "calendar/clock_reading.h"

namespace ky {

// Whole UTC seconds since 1970-01-01T00:00:00 and the calendar (proleptic
// Gregorian, years 1 to 9999 are the supported range).
ClockReading clockReadingOf(long long unixSeconds);
long long unixSecondsOf(const ClockReading& reading);

}  // namespace ky
