// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/loaded_satellite.h"

#include "ephemeris/element_epoch.h"
#include "station/element_reader.h"
#include "station/satellite_finder.h"

namespace ky {

std::optional<LoadedSatellite> loadSatellite(const StationSettings& settings) {
  ElementSet elements;
  ElementLines lines;
  const LoadResult loaded = loadElementSet(settings, elements, &lines);
  if (loaded == LoadResult::NotFound) return std::nullopt;
  // The model is built while the set and lines are still whole; the return below moves them away.
  Ephemeris ephemeris = ephemerisFor(modelChoiceOf(settings.orbitModel), stationPosition(settings), elements,
                                     lines.line1, lines.line2);
  return LoadedSatellite{std::move(elements), std::move(lines.line1), std::move(lines.line2), std::move(ephemeris),
                         loaded == LoadResult::SunTarget};
}

long satelliteCatalogueNumber(const LoadedSatellite& satellite) {
  if (satellite.sun) return 0;
  return catalogueNumberOfLine1(satellite.line1).value_or(0);
}

std::optional<double> setAgeDays(const LoadedSatellite& satellite, DayNumber now) {
  if (satellite.sun) return std::nullopt;
  return elementAgeDaysAt(satellite.ephemeris.model(), satellite.elements, satellite.line1, satellite.line2, now);
}

}  // namespace ky
