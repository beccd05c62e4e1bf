#include "orbit/angle_functions.h"

#include <cmath>

#include "orbit/orbit_constants.h"

namespace ky {

float atan2Full(float y, float x) {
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

float asinFull(float u) {
  // The absolute value keeps a u rounded just past +-1 out of a negative root.
  const float root = float(std::sqrt(std::fabs(1 - double(u) * u)));
  return atan2Full(u, root);
}

}  // namespace ky
