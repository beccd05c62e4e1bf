#pragma once

namespace ky {

// A reading of the system clock, taken as UTC, to the whole second.
struct ClockReading {
  int year = 0;  // four digits
  int month = 0;  // 1..12
  int day = 0;  // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

}  // namespace ky
