// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// A reading of the system clock, taken as UTC: the calendar to the whole
// second, and the milliseconds past it for what acts at an exact moment (the
// radio's frequencies); the date, the time texts and tracking's day number
// take the whole second.
struct ClockReading {
  int year = 0;  // four digits
  int month = 0;  // 1..12
  int day = 0;  // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;  // 0..999
};

}  // namespace ky
