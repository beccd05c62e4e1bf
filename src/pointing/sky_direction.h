// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// A unit vector toward a point of the sky, in the station's east, north and
// up.
struct SkyDirection {
  double east = 0, north = 0, up = 0;
};

// The direction of an azimuth and elevation. An elevation past 90 points
// over the zenith to the far side, so the angles of a rotator that flips or
// runs over the top give the antenna's direction too.
SkyDirection directionOf(double azimuthDeg, double elevationDeg);

// The azimuth (0..360) and elevation of a direction.
double azimuthOf(const SkyDirection& d);
double elevationOf(const SkyDirection& d);

double dotOf(const SkyDirection& p, const SkyDirection& q);

// The angle between two directions, 0..180 degrees.
double angleBetweenDeg(const SkyDirection& p, const SkyDirection& q);

}  // namespace ky
