// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "ephemeris/model_choice.h"
#include "orbit/named_element_set.h"
#include "tools/json_output.h"

namespace ky {

// What every output says of a satellite it prints: its name as the element
// file gives it, its catalogue number, and the orbit model that computed it.
struct OutputSatellite {
  std::string name;
  std::optional<long> catalogueNumber;  // none for the sun
  std::string model;                    // "classic" or "SGP4"; the sun keeps its classic model
};

OutputSatellite outputSatelliteOf(const NamedElementSet& set, ModelChoice choice);

// The catalogue number for CSV ("" for none) and for JSON (null for none).
std::string catalogueText(const OutputSatellite& satellite);
JsonValue catalogueJson(const OutputSatellite& satellite);

// The text outputs' heading line of a satellite, without a line end:
// "Satellite ISS (ZARYA), catalogue number 25544, model SGP4".
std::string satelliteHeading(const OutputSatellite& satellite);

// A CSV field: quoted (quotes doubled) when it holds a comma, a quote or a
// line end.
std::string csvField(std::string_view text);

}  // namespace ky
