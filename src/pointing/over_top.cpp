// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/over_top.h"

#include <cmath>

#include "orbit/orbit_constants.h"
#include "pointing/sky_direction.h"

namespace ky {

namespace {

constexpr double kDegPerRad = 180 / double(kPi);
// How soon the azimuth gives up following the satellite across the plane as
// the elevation nears 90: the deflection is tan d = c cos t / (r (cos^2 t +
// k)) for the satellite at angle t along the plane, c across it and r the
// length of its part in the plane (the exact pointing has k = 0, which runs
// to 90 degrees at the zenith). With k = 1/4 it is largest at t = 60 and
// 120 and never more than the satellite's angle from the plane.
constexpr double kTopDamping = 0.25;

}  // namespace

double overTopPlaneAzimuthDeg(const PassSamples& samples) {
  // The principal axis of the samples' horizontal parts (east, north).
  double ee = 0, nn = 0, en = 0;
  for (const SkySample& s : samples) {
    const SkyDirection d = directionOf(s.azimuthDeg, s.elevationDeg);
    ee += d.east * d.east;
    nn += d.north * d.north;
    en += d.east * d.north;
  }
  if (samples.empty()) return 0;
  // The angle of the axis from east, counted toward north.
  const double axis = 0.5 * std::atan2(2 * en, ee - nn);
  double azimuth = std::atan2(std::cos(axis), std::sin(axis)) * kDegPerRad;
  const SkyDirection first = directionOf(samples.front().azimuthDeg, samples.front().elevationDeg);
  const SkyDirection along = directionOf(azimuth, 0);
  if (first.east * along.east + first.north * along.north < 0) azimuth += 180;
  azimuth = std::fmod(azimuth, 360.0);
  return azimuth < 0 ? azimuth + 360 : azimuth;
}

OverTopAngles overTopAngles(double planeAzimuthDeg, double azimuthDeg, double elevationDeg) {
  const SkyDirection d = directionOf(azimuthDeg, elevationDeg);
  const SkyDirection u = directionOf(planeAzimuthDeg, 0);        // along the plane, the AOS side
  const SkyDirection w = directionOf(planeAzimuthDeg + 90, 0);   // across it
  const double a = d.east * u.east + d.north * u.north;
  const double c = d.east * w.east + d.north * w.north;
  const double b = d.up;
  const double r = std::hypot(a, b);
  const double cosT = r > 1e-12 ? a / r : 1;
  const double deflection = std::atan2(c * cosT, r * (cosT * cosT + kTopDamping));
  double elevation = std::atan2(b, a * std::cos(deflection) + c * std::sin(deflection)) * kDegPerRad;
  // Below the far horizon the elevation runs on past 180 (where the limit
  // holds it), not round to -180.
  if (elevation < -90) elevation += 360;
  return {planeAzimuthDeg + deflection * kDegPerRad, elevation};
}

}  // namespace ky
