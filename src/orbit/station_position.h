// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// Where the station stands on the reference ellipsoid: geodetic latitude
// (north positive), longitude (east positive) and height above it; and, for
// where that is among the stars at an instant, how far UT1 (the Earth's
// rotation) runs ahead of UTC. The classic model takes UT1 as UTC.
struct StationPosition {
  float latitudeDeg = 0;
  float longitudeDeg = 0;
  float heightM = 0;
  float ut1MinusUtcS = 0;
};

}  // namespace ky
