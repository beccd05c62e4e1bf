// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pass_table.h"

#include <optional>
#include <vector>

#include "format/duration_text.h"
#include "tools/json_text.h"

namespace ky {

namespace {

struct Column {
  const char* title;  // text header
  const char* key;    // CSV header and JSON key
  int width;          // text width; negative: left-aligned
};

const Column kName{"SATELLITE", "name", -24};
const Column kColumns[] = {
    {"AOS UTC", "aos_utc", -20},          {"AZ", "aos_azimuth_deg", 5},  {"MAX UTC", "max_utc", -20},
    {"AZ", "max_azimuth_deg", 5},         {"EL", "max_elevation_deg", 5}, {"LOS UTC", "los_utc", -20},
    {"AZ", "los_azimuth_deg", 5},         {"DURATION", "duration_s", 8},
};
const Column kInProgress{"", "in_progress", 0};
const Column kOrbitEnd{"", "orbit_end_utc", 0};

// One cell: the value as printed (nullopt: not known), and whether JSON
// quotes it.
struct Cell {
  std::optional<std::string> text;  // text and CSV
  std::optional<std::string> json;
};

Cell stampCell(const PassPoint& point, bool found) {
  if (!found) return {};
  const std::string stamp = utcSecondText(point.at);
  return {stamp, jsonString(stamp)};
}

Cell angleCell(float degrees, bool found, OutputFormat format) {
  if (!found) return {};
  const std::string value = jsonNumber(degrees, format == OutputFormat::Text ? 1 : 2);
  return {value, value};
}

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string padded(std::string_view text, int width) {
  const std::size_t room = std::size_t(width < 0 ? -width : width);
  if (text.size() >= room) return std::string(text);
  const std::string blanks(room - text.size(), ' ');
  return width < 0 ? std::string(text) + blanks : blanks + std::string(text);
}

}  // namespace

std::string passHeader(OutputFormat format, bool withName) {
  if (format == OutputFormat::Json) return {};
  std::string line;
  const bool text = format == OutputFormat::Text;
  const auto add = [&](const Column& column, bool first) {
    if (!first) line += text ? "  " : ",";
    line += text ? padded(column.title, column.width) : column.key;
  };
  if (withName) add(kName, true);
  for (const Column& column : kColumns) add(column, !withName && &column == kColumns);
  if (!text) add(kInProgress, false);
  if (!text && withName) add(kOrbitEnd, false);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

std::string passRow(OutputFormat format, bool withName, std::string_view name, const FoundPass& pass,
                    bool inProgress) {
  const bool bothFound = pass.aosFound && pass.losFound;
  const long long seconds = (durationMillis(pass) + kMillisPerSecond / 2) / kMillisPerSecond;
  const Cell cells[] = {
      stampCell(pass.aos, pass.aosFound),
      angleCell(pass.aos.azimuthDeg, pass.aosFound, format),
      stampCell(pass.culmination, true),
      angleCell(pass.culmination.azimuthDeg, true, format),
      angleCell(pass.culmination.elevationDeg, true, format),
      stampCell(pass.los, pass.losFound),
      angleCell(pass.los.azimuthDeg, pass.losFound, format),
      bothFound ? Cell{format == OutputFormat::Text ? durationText(seconds) : std::to_string(seconds),
                       std::to_string(seconds)}
                : Cell{},
  };
  std::string line;
  if (format == OutputFormat::Json) {
    line = "{";
    if (withName) line += "\"name\":" + jsonString(name) + ",";
    for (std::size_t i = 0; i < std::size(kColumns); ++i)
      line += jsonString(kColumns[i].key) + ":" + cells[i].json.value_or("null") + ",";
    return line + "\"in_progress\":" + (inProgress ? "true" : "false") + "}";
  }
  const bool text = format == OutputFormat::Text;
  if (withName) line += text ? padded(name, kName.width) + "  " : csvField(name) + ",";
  for (std::size_t i = 0; i < std::size(kColumns); ++i) {
    if (i > 0) line += text ? "  " : ",";
    const std::string value = cells[i].text.value_or(text ? "-" : "");
    line += text ? padded(value, kColumns[i].width) : value;
  }
  if (text) {
    if (!pass.aosFound && !pass.losFound) line += "  always up";
    else if (inProgress) line += "  in progress";
    while (!line.empty() && line.back() == ' ') line.pop_back();
  } else {
    line += inProgress ? ",1" : ",0";
    if (withName) line += ",";
  }
  return line + "\n";
}

std::string orbitEndRow(OutputFormat format, std::string_view name, const OrbitEnd& end) {
  const std::string stamp = utcSecondText(end.at);
  if (format == OutputFormat::Csv) return csvField(name) + std::string(std::size(kColumns), ',') + ",0," + stamp + "\n";
  return padded(name, kName.width) + "  " + (end.decayed ? "decayed about " : "orbit ends at ") + stamp + ": " +
         end.reason + "\n";
}

}  // namespace ky
