// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "orbit/element_set.h"
#include "orbit/element_set_lines.h"
#include "station/satellite_finder.h"
#include "station/station_settings.h"

namespace ky {

enum class LoadResult { Loaded, SunTarget, NotFound };

// Fills `elements` with the set of settings.satelliteName from
// settings.elementFileName (its `name` the name found, for the screens), or
// with the sun's elements for "SUN" and "sun" (no file read; `name` empty).
// NotFound (no file, an empty name, no match, a set cut short, a read error,
// a field too large for a 32-bit number) leaves `elements` as it was. With
// `lines`, a set loaded from the file gives its lines there too (the sun
// leaves them empty).
LoadResult loadElementSet(const StationSettings& settings, ElementSet& elements, ElementLines* lines = nullptr);

// "SUN" or "sun" exactly.
bool isSunName(std::string_view satelliteName);

// The set of `satellite` (a name or a catalogue number) in the file, found by
// SatelliteFinder's rule (satellite_finder.h). Lines end at LF, a CR before it
// is dropped. nullopt when the file cannot be opened or is not a regular file
// (a pipe, a device, a folder), the satellite is empty, nothing matches, or a
// line runs past 1 MiB (no element file has such lines; the search does not
// read on for ever).
std::optional<ElementLines> findElementLines(const std::string& fileName, std::string_view satellite);

// The set found and read: its lines as they stand, and its elements (with
// the name found). nullopt as for findElementLines, and for a damaged set
// (a field too large for a 32-bit number).
struct FoundSet {
  ElementLines lines;
  ElementSet elements;
};
std::optional<FoundSet> readElementSet(const std::string& fileName, std::string_view satellite);

}  // namespace ky
