#include "sgp4/wgs84.h"

#include <cmath>

#include "sgp4/wgs72.h"

namespace ky::sgp4 {

namespace {

constexpr double kDegToRad = kPi / 180.0;
constexpr double kE2 = kWgs84Flattening * (2.0 - kWgs84Flattening);  // first eccentricity squared
constexpr double kPolarKm = kWgs84EquatorKm * (1.0 - kWgs84Flattening);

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
  Geodetic g;
  const double p = std::hypot(r.x, r.y);
  double lon = std::atan2(r.y, r.x);
  if (lon < 0) lon += kTwoPi;
  g.longitudeDeg = lon / kDegToRad;
  // Bowring's iteration on the parametric latitude; from any start it
  // settles to the last bit in a few passes, also far above the Earth.
  const double ePrime2 = kE2 / (1.0 - kE2);
  double beta = std::atan2(r.z * kWgs84EquatorKm, p * kPolarKm);
  double lat = 0;
  for (int pass = 0; pass < 6; ++pass) {
    const double sb = std::sin(beta), cb = std::cos(beta);
    const double next = std::atan2(r.z + ePrime2 * kPolarKm * sb * sb * sb, p - kE2 * kWgs84EquatorKm * cb * cb * cb);
    const bool settled = pass > 0 && std::fabs(next - lat) < 1e-15;
    lat = next;
    if (settled) break;
    beta = std::atan2((1.0 - kWgs84Flattening) * std::sin(lat), std::cos(lat));
  }
  const double sinLat = std::sin(lat);
  g.latitudeDeg = lat / kDegToRad;
  g.heightKm = p * std::cos(lat) + r.z * sinLat - kWgs84EquatorKm * std::sqrt(1.0 - kE2 * sinLat * sinLat);
  return g;
}

}  // namespace ky::sgp4
