// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/time_base.h"

#include <cmath>

namespace ky {

float daysFromDate(float year, float month, float day) {
  double y = year;
  double m = month;
  if (m <= 2) {
    // January and February close the counted year, so the leap day falls last.
    y -= 1;
    m += 12;
  }
  // 30.6 as the float 30.6000004 keeps months 4, 9 and 14 on their whole number.
  constexpr double monthFactor = 30.6f;
  return float(std::floor(y * 365.25) + std::floor(m * monthFactor + monthFactor) + (double(day) - 428));
}

DayNumber dayNumberOf(const ClockReading& reading) {
  DayNumber instant;
  instant.wholeDay = daysFromDate(float(reading.year), float(reading.month), float(reading.day));
  instant.dayFraction = float(reading.hour / 24.0 + reading.minute / 1440.0 + reading.second / 86400.0);
  return instant;
}

DayNumber epochToDayNumber(float epochYear, float epochDay) {
  const double wholeDays = std::floor(double(epochDay));
  DayNumber epoch;
  epoch.wholeDay = float(double(daysFromDate(epochYear, 1, 0)) + wholeDays);
  epoch.dayFraction = float(double(epochDay) - wholeDays);
  return epoch;
}

double elementAgeDays(float epochYear, float epochDay, DayNumber now) {
  const DayNumber epoch = epochToDayNumber(epochYear, epochDay);
  return (double(now.wholeDay) - epoch.wholeDay) + (double(now.dayFraction) - epoch.dayFraction);
}

}  // namespace ky
