#pragma once
#include <optional>

#include "orbit/day_number.h"
#include "orbit/element_set.h"
#include "orbit/orbit_model.h"
#include "station/station_settings.h"

namespace ky {

// A satellite in force: its element set and the orbit model built from it
// for the station, only ever together. What else an engine needs of the
// satellite (its own state, which model is in use) belongs here too.
struct LoadedSatellite {
  ElementSet elements;
  OrbitModel model;
  bool sun = false;  // the fixed set of the sun, which has no age
};

// The element set the settings name (the sun for "SUN" and "sun") with its
// model for the settings' station; none when the file holds no usable set.
// OrbitFailure passes through when the model cannot be built from the set.
std::optional<LoadedSatellite> loadSatellite(const StationSettings& settings);

// How old the satellite's element set is at `now`, in days; none for the sun.
std::optional<double> setAgeDays(const LoadedSatellite& satellite, DayNumber now);

}  // namespace ky
