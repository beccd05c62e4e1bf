// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station and the sub-satellite point on the WGS-84 ellipsoid, in the
// Earth-fixed frame (z to the north pole, x to longitude 0).
#include "sgp4/vec3d.h"

namespace ky::sgp4 {

inline constexpr double kWgs84EquatorKm = 6378.137;
inline constexpr double kWgs84Flattening = 1.0 / 298.257223563;

// A station, computed once: its position and its local axes as unit vectors.
struct Station {
  Vec3d positionKm;
  Vec3d up, east, north;
};

// Geodetic latitude (north positive), east longitude, height above the
// ellipsoid in metres.
Station stationOnWgs84(double latitudeDeg, double longitudeDeg, double heightM);

// The geodetic coordinates of an Earth-fixed point outside the Earth's
// innermost few hundred km: the latitude of the
// ellipsoid's normal through it, the east longitude 0 to 360, the height
// above the ellipsoid along that normal.
struct Geodetic {
  double latitudeDeg = 0, longitudeDeg = 0, heightKm = 0;
};
Geodetic geodeticOnWgs84(const Vec3d& earthFixedKm);

}  // namespace ky::sgp4
