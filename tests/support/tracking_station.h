// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station of the tracking tests and benchmark: under a pass of the
// fixture satellite KYSAT-1 (tests/data/tracking/kysat.tle) around 10:10 on
// 2026-06-21, the rotator free over the whole sky, the port at 0x378.
#include <string>

#include "station/station_settings.h"

namespace ky {

inline StationSettings trackingStation(const std::string& satelliteName = "KYSAT-1") {
  StationSettings s;
  s.latitudeDeg = 36;
  s.longitudeDeg = -28;
  s.heightM = 10;
  s.satelliteName = satelliteName;
  s.elementFileName = std::string(KY_TEST_DATA) + "/tracking/kysat.tle";
  s.downlinkMHz = 435;
  s.uplinkMHz = 145;
  s.lptAddress = 0x378;
  s.elevationMinDeg = 0;
  s.elevationMaxDeg = 90;
  s.azimuthMinDeg = 0;
  s.azimuthMaxDeg = 360;
  s.rotatorStepDeg = 2;
  s.dopplerStepHz = 10;
  s.meterSpanKHz = 2;
  s.rotatorEnabled = 0;
  return s;
}

}  // namespace ky
