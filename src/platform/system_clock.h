// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine's clock, read and set as UTC.
#include <string>

#include "platform/clock.h"

namespace ky {

class SystemClock : public Clock {
 public:
  ClockReading now() override;
  // Ask the operating system to change the clock (privileged); the part not
  // named is kept. "" when taken, else the reason in plain words.
  std::string setDate(int year, int month, int day) override;
  std::string setTime(int hour, int minute, int second) override;
};

// True when the date exists (year 1970..9999) / the time of day is valid.
bool isValidDate(int year, int month, int day);
bool isValidTime(int hour, int minute, int second);

// The plain reason for an errno from setting the clock.
std::string clockRefusalReason(int errorNumber);

}  // namespace ky
