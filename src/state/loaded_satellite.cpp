#include "state/loaded_satellite.h"

#include "station/element_reader.h"

namespace ky {

std::optional<LoadedSatellite> loadSatellite(const StationSettings& settings) {
  LoadedSatellite satellite;
  if (loadElementSet(settings, satellite.elements) == LoadResult::NotFound) return std::nullopt;
  satellite.model = computeOrbitModel(stationPosition(settings), satellite.elements);
  return satellite;
}

}  // namespace ky
