// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/sky_direction.h"

#include <algorithm>
#include <cmath>

#include "orbit/orbit_constants.h"

namespace ky {

namespace {

// Converts sky angles in degrees to unit vectors and back, and measures the angle between two
// directions through their dot product.
constexpr double kDegPerRad = 180 / double(kPi);

}  // namespace

SkyDirection directionOf(double azimuthDeg, double elevationDeg) {
  const double a = azimuthDeg / kDegPerRad, e = elevationDeg / kDegPerRad;
  // At elevation 120 the cosine is -0.5, which turns the horizontal part round to azimuth + 180.
  return {std::cos(e) * std::sin(a), std::cos(e) * std::cos(a), std::sin(e)};
}

double azimuthOf(const SkyDirection& d) {
  const double azimuth = std::atan2(d.east, d.north) * kDegPerRad;
  // atan2 gives -90 for due west, which becomes 270.
  return azimuth < 0 ? azimuth + 360 : azimuth;
}

double elevationOf(const SkyDirection& d) { return std::asin(std::clamp(d.up, -1.0, 1.0)) * kDegPerRad; }

double dotOf(const SkyDirection& p, const SkyDirection& q) {
  return p.east * q.east + p.north * q.north + p.up * q.up;
}

double angleBetweenDeg(const SkyDirection& p, const SkyDirection& q) {
  // Rounding can take the dot product just past 1, where acos would give NaN.
  return std::acos(std::clamp(dotOf(p, q), -1.0, 1.0)) * kDegPerRad;
}

}  // namespace ky
