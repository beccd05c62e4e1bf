// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock_text.h"

#include <cstdio>

namespace ky {

// Formats a clock reading's date and time as text, each number padded with zeros: month 7, day 5,
// year 987 gives "07-05-0987".
std::string dateText(const ClockReading& reading) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", reading.month, reading.day, reading.year);
  return text;
}

std::string timeText(const ClockReading& reading) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", reading.hour, reading.minute, reading.second);
  return text;
}

}  // namespace ky
