// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "ephemeris/ephemeris.h"
#include "orbit/day_number.h"
#include "orbit/element_set.h"
#include "station/station_settings.h"

namespace ky {

// A satellite in force: its element set, the two element lines it was read
// from (empty for the sun) and the orbit model in use built from them for
// the station, only ever together.
struct LoadedSatellite {
  ElementSet elements;
  std::string line1, line2;
  Ephemeris ephemeris;
  bool sun = false;  // the fixed set of the sun, which has no age
};

// The element set the settings name (the sun for "SUN" and "sun") with the
// model the settings choose for the settings' station; none when the file
// holds no usable set. OrbitFailure passes through when the classic model
// cannot be built from the set; SGP4 says why it refuses a set in
// ephemeris.failure().
std::optional<LoadedSatellite> loadSatellite(const StationSettings& settings);

// The catalogue number on line 1 of its element set (the five-character
// form too), by which its transmitters are found; 0 for the sun.
long satelliteCatalogueNumber(const LoadedSatellite& satellite);

// How old the satellite's element set is at `now`, in days; none for the sun.
std::optional<double> setAgeDays(const LoadedSatellite& satellite, DayNumber now);

}  // namespace ky
