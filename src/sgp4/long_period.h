// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cmath>

#include "sgp4/wgs72.h"

namespace ky::sgp4 {

// The coefficient of J3's long-period term in the mean longitude. Its divisor
// 1 + cos i vanishes for an inclination of 180 degrees; there it is held at
// a small number instead.
inline double longPeriodCoefficient(double sinI, double cosI) {
  constexpr double kRetrogradeLimit = 1.5e-12;
  const double divisor = std::fabs(cosI + 1.0) > kRetrogradeLimit ? 1.0 + cosI : kRetrogradeLimit;
  return -0.25 * kJ3OverJ2 * sinI * (3.0 + 5.0 * cosI) / divisor;
}

}  // namespace ky::sgp4
