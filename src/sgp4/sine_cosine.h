// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cmath>

namespace ky::sgp4 {

struct SineCosine {
  double sin, cos;
};

// sin and cos of one angle (the compiler makes them one sincos call).
inline SineCosine sineCosine(double x) { return {std::sin(x), std::cos(x)}; }

// The same for the small corrections the model adds to its angles: below
// 0.01 rad the Taylor series to x^9 and x^10 is exact to the last bit and a
// fraction of the library's time; above it, the library.
inline SineCosine sineCosineOfSmall(double x) {
  if (!(std::fabs(x) < 0.01)) return sineCosine(x);
  const double x2 = x * x;
  const double s =
      x * (1.0 - x2 * (1.0 / 6) * (1.0 - x2 * (1.0 / 20) * (1.0 - x2 * (1.0 / 42) * (1.0 - x2 * (1.0 / 72)))));
  const double c =
      1.0 -
      x2 * 0.5 * (1.0 - x2 * (1.0 / 12) * (1.0 - x2 * (1.0 / 30) * (1.0 - x2 * (1.0 / 56) * (1.0 - x2 * (1.0 / 90)))));
  return {s, c};
}

// sin and cos of a + d from those of a and d.
inline SineCosine sumOf(SineCosine a, SineCosine d) {
  return {a.sin * d.cos + a.cos * d.sin, a.cos * d.cos - a.sin * d.sin};
}

}  // namespace ky::sgp4
