// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// Where the station stands on the reference ellipsoid: geodetic latitude
// (north positive), longitude (east positive) and height above it.
struct StationPosition {
  float latitudeDeg = 0;
  float longitudeDeg = 0;
  float heightM = 0;
};

}  // namespace ky
