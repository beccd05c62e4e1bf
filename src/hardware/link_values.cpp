// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/link_values.h"

#include <cmath>

namespace ky {

bool isInside(const RotatorRange& range, const RotatorAngles& angles) {
  // A hundredth of a degree of slack: a rotator at its stop may report it
  // rounded the other way.
  constexpr double kSlackDeg = 0.01;
  const double az = angles.azimuthDeg, el = angles.elevationDeg;
  return std::isfinite(az) && std::isfinite(el) && az >= range.minAzimuthDeg - kSlackDeg &&
         az <= range.maxAzimuthDeg + kSlackDeg && el >= range.minElevationDeg - kSlackDeg &&
         el <= range.maxElevationDeg + kSlackDeg;
}

}  // namespace ky
