// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// An instant: a whole day number on the continuous day count plus the
// fraction of the day since 00:00 UTC, kept apart so that 32-bit floats still
// resolve well under a second.
struct DayNumber {
  float wholeDay = 0;
  float dayFraction = 0;
};

}  // namespace ky
