// SPDX-License-Identifier: GPL-3.0-or-later
#include "sgp4/wgs84.h"

#include <cmath>

#include "sgp4/wgs72.h"

namespace ky::sgp4 {

namespace {

constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kE2 = kWgs84Flattening * (2.0 - kWgs84Flattening);  // first eccentricity squared

}  // namespace

Station stationOnWgs84(double latitudeDeg, double longitudeDeg, double heightM) {
  const double lat = latitudeDeg * kDegToRad, lon = longitudeDeg * kDegToRad;
  const double sinLat = std::sin(lat), cosLat = std::cos(lat);
  const double sinLon = std::sin(lon), cosLon = std::cos(lon);
  const double h = heightM / 1000.0;
  const double n = kWgs84EquatorKm / std::sqrt(1.0 - kE2 * sinLat * sinLat);  // radius of the prime vertical
  Station s;
  s.positionKm = {(n + h) * cosLat * cosLon, (n + h) * cosLat * sinLon, (n * (1.0 - kE2) + h) * sinLat};
  s.up = {cosLat * cosLon, cosLat * sinLon, sinLat};
  s.east = {-sinLon, cosLon, 0.0};
  s.north = {-sinLat * cosLon, -sinLat * sinLon, cosLat};
  return s;
}

Geodetic geodeticOnWgs84(const Vec3d& r) {
  // Vermeille's closed form (J. Geodesy 78, 2004): exact for every point
  // outside the ellipsoid's evolute, a few hundred km around the centre, and
  // one cube root and an arc tangent where an iteration takes several sines.
  constexpr double inverseA2 = 1.0 / (kWgs84EquatorKm * kWgs84EquatorKm);
  constexpr double e4 = kE2 * kE2;
  const double xy2 = r.x * r.x + r.y * r.y;
  const double p = xy2 * inverseA2;
  const double q = (1.0 - kE2) * inverseA2 * r.z * r.z;
  const double rr = (p + q - e4) * (1.0 / 6.0);
  const double s = e4 * p * q / (4.0 * rr * rr * rr);
  const double t = std::cbrt(1.0 + s + std::sqrt(s * (2.0 + s)));
  const double u = rr * (1.0 + t + 1.0 / t);
  const double v = std::sqrt(u * u + e4 * q);
  const double w = kE2 * (u + v - q) / (2.0 * v);
  const double k = std::sqrt(u + v + w * w) - w;
  const double xy = std::sqrt(xy2);
  const double d = k * xy / (k + kE2);
  const double dz = std::sqrt(d * d + r.z * r.z);
  Geodetic g;
  g.latitudeDeg = (d > 0 ? std::atan(r.z / d) : std::atan2(r.z, d)) * kRadToDeg;
  g.heightKm = (k + kE2 - 1.0) / k * dz;
  double lon = std::atan2(r.y, r.x);
  if (lon < 0) lon += kTwoPi;
  g.longitudeDeg = lon * kRadToDeg;
  return g;
}

}  // namespace ky::sgp4
