// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station and satellite settings of the search tests and benchmark: a
// mid-latitude station and one of the element files of tests/data/predict.
#include <string>

#include "station/station_settings.h"

namespace ky {

inline StationSettings searchStation(const std::string& elementFile, const std::string& name) {
  StationSettings settings;
  settings.latitudeDeg = 48.0f;
  settings.longitudeDeg = 11.0f;
  settings.heightM = 500;
  settings.satelliteName = name;
  settings.elementFileName = std::string(KY_TEST_DATA) + "/predict/" + elementFile;
  settings.downlinkMHz = 437.8f;
  settings.uplinkMHz = 145.9f;
  settings.meterSpanKHz = 10;
  return settings;
}

}  // namespace ky
