// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "calendar/clock_reading.h"

namespace ky {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual ClockReading now() = 0;
  // Each returns an empty string when the operating system took the new date
  // or time, else a plain reason ("permission denied", "invalid date").
  // The time of day (or the date) not named is kept.
  virtual std::string setDate(int year, int month, int day) = 0;
  virtual std::string setTime(int hour, int minute, int second) = 0;
};

}  // namespace ky
