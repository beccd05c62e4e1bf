// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/output_satellite.h"

#include "ephemeris/ephemeris.h"
#include "station/satellite_finder.h"

namespace ky {

// Gathers once what the text, CSV and JSON outputs print of a satellite, so that the functions
// below need neither the element set nor the model choice.
OutputSatellite outputSatelliteOf(const NamedElementSet& set, ModelChoice choice) {
  OutputSatellite satellite;
  satellite.name = set.name;
  // None for the sun, which has no lines.
  satellite.catalogueNumber = catalogueNumberOfLine1(set.line1);
  // The name is that of the model in use for this set, which can differ from `choice`.
  satellite.model = std::string(nameOf(modelInUse(choice, set.line1)));
  return satellite;
}

std::string catalogueText(const OutputSatellite& satellite) {
  return satellite.catalogueNumber ? std::to_string(*satellite.catalogueNumber) : std::string();
}

// Keeps the number a JSON number, where catalogueText gives the same value as text.
JsonValue catalogueJson(const OutputSatellite& satellite) {
  return satellite.catalogueNumber ? JsonValue(*satellite.catalogueNumber) : JsonValue(nullptr);
}

std::string satelliteHeading(const OutputSatellite& satellite) {
  std::string line = "Satellite " + satellite.name;
  if (satellite.catalogueNumber) line += ", catalogue number " + std::to_string(*satellite.catalogueNumber);
  return line + ", model " + satellite.model;
}

std::string csvField(std::string_view text) {
  // Plain text goes out unchanged; spaces alone cause no quoting.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  // A field holding a "B" c becomes "a ""B"" c" with its outer quotes.
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace ky
