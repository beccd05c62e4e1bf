// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cmath>

#include "orbit/orbit_constants.h"

namespace ky {

// Angle of (x, y) in radians in [0, 2 pi) (2 pi itself only by rounding).
// Each step is stored in 32 bits.
inline float atan2Full(float y, float x) {
  const double pi = kPi;
  float a;
  if (x != 0) {
    a = float(std::atan(double(y) / x));
  } else {
    a = y > 0 ? float(pi / 2) : y < 0 ? float(-pi / 2) : 0.0f;
  }
  if (x < 0) a = float(a + pi);
  if (a < 0) a = float(a + pi * 2);
  return a;
}

// arcsin(u) for u >= 0, 2 pi + arcsin(u) below 0, in radians.
inline float asinFull(float u) {
  // The absolute value keeps a u rounded just past +-1 out of a negative root.
  const float root = float(std::sqrt(std::fabs(1 - double(u) * u)));
  return atan2Full(u, root);
}

}  // namespace ky
