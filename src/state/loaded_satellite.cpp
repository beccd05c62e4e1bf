#include "state/loaded_satellite.h"

#include "station/element_reader.h"

namespace ky {

std::optional<LoadedSatellite> loadSatellite(const StationSettings& settings) {
  ElementSet elements;
  ElementLines lines;
  if (loadElementSet(settings, elements, &lines) == LoadResult::NotFound) return std::nullopt;
  Ephemeris ephemeris = ephemerisFor(modelChoiceOf(settings.orbitModel), stationPosition(settings), elements,
                                     lines.line1, lines.line2);
  return LoadedSatellite{std::move(elements), std::move(lines.line1), std::move(lines.line2), std::move(ephemeris)};
}

}  // namespace ky
