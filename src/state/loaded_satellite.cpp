#include "state/loaded_satellite.h"

#include "orbit/time_base.h"
#include "station/element_reader.h"

namespace ky {

std::optional<LoadedSatellite> loadSatellite(const StationSettings& settings) {
  LoadedSatellite satellite;
  const LoadResult loaded = loadElementSet(settings, satellite.elements);
  if (loaded == LoadResult::NotFound) return std::nullopt;
  satellite.sun = loaded == LoadResult::SunTarget;
  satellite.model = computeOrbitModel(stationPosition(settings), satellite.elements);
  return satellite;
}

std::optional<double> setAgeDays(const LoadedSatellite& satellite, DayNumber now) {
  if (satellite.sun) return std::nullopt;
  return elementAgeDays(satellite.elements.epochYear, satellite.elements.epochDay, now);
}

}  // namespace ky
