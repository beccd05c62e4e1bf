#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "orbit/element_set.h"
#include "station/station_settings.h"

namespace ky {

enum class LoadResult { Loaded, SunTarget, NotFound };

// Fills `elements` with the set of settings.satelliteName from
// settings.elementFileName, or with the sun's elements for "SUN" and "sun"
// (no file read). NotFound (no file, no match, the name line among the last
// two lines, a read error, a field too large for a 32-bit number) leaves
// `elements` as it was.
LoadResult loadElementSet(const StationSettings& settings, ElementSet& elements);

// "SUN" or "sun" exactly.
bool isSunName(std::string_view satelliteName);

struct ElementLines {
  std::string nameLine, line1, line2;
};

// The first line of the file, in file order, that begins with satelliteName
// (case-sensitive; element lines are candidates too), and the two lines after
// it. Lines end at LF, a CR before it is dropped. nullopt when the file cannot
// be opened or is not a regular file (a pipe, a device, a folder), nothing
// matches, the file ends before line 2, or a line runs past 1 MiB (no
// element file has such lines; the search does not read on for ever).
std::optional<ElementLines> findElementLines(const std::string& fileName, std::string_view satelliteName);

// The fixed columns of the two element lines; a field without a number is 0.
ElementSet parseElementLines(std::string_view line1, std::string_view line2);

// False when a field did not fit a 32-bit number (it reads as an infinity):
// such a set is damaged and is treated as not found.
bool hasFiniteFields(const ElementSet& elements);

}  // namespace ky
