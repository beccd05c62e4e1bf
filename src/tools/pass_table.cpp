// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pass_table.h"

#include <optional>
#include <vector>

#include "format/duration_text.h"
#include "format/utf8_text.h"
#include "tools/json_text.h"

namespace ky {

namespace {

// One column described for all three formats, so that the header, the rows and the JSON keys take
// their names and order from one place.
struct Column {
  const char* title;  // text header
  const char* key;    // CSV header and JSON key
  int width;          // text width; negative: left-aligned
};

const Column kName{"SATELLITE", "name", -24};
// cellsOf returns its cells in this same order and number, and passRow and passJson pair the two
// by index: a column added here needs its cell there.
const Column kColumns[] = {
    {"AOS UTC", "aos_utc", -20},          {"AZ", "aos_azimuth_deg", 5},  {"MAX UTC", "max_utc", -20},
    {"AZ", "max_azimuth_deg", 5},         {"EL", "max_elevation_deg", 5}, {"LOS UTC", "los_utc", -20},
    {"AZ", "los_azimuth_deg", 5},         {"DURATION", "duration_s", 8},
};
// Keys outside kColumns. They appear in CSV and JSON only, so they have no title or width.
constexpr char kInProgress[] = "in_progress";
constexpr char kSatellite[] = "satellite";
constexpr char kCatalogueNumber[] = "catalogue_number";
constexpr char kModel[] = "model";
constexpr char kOrbitEnd[] = "orbit_end_utc";
constexpr char kOrbitEndReason[] = "orbit_end_reason";

// One cell: the value as printed in text and CSV, and as JSON (nullopt: not
// known).
struct Cell {
  // Both members are empty together, when the pass end was not found; the callers then print "-",
  // an empty field or null.
  std::optional<std::string> text;
  std::optional<JsonValue> json;
};

// The text and the JSON value are the same string, so the formats agree to the second.
Cell stampCell(const PassPoint& point, bool found) {
  if (!found) return {};
  const std::string stamp = utcSecondText(point.at);
  return {stamp, JsonValue(stamp)};
}

Cell angleCell(float degrees, bool found, OutputFormat format) {
  if (!found) return {};
  // 12.345 degrees prints as one decimal in text and two in CSV, while JSON carries the 32-bit
  // value unrounded.
  return {decimalText(degrees, format == OutputFormat::Text ? 1 : 2), JsonValue(double(degrees))};
}

// The range rate at one end of the pass, when it was found.
std::optional<double> rangeRateAt(const PassPoint& point, bool found) {
  // Without this test the unfound end's rate would be turned into Doppler values as if it were
  // real.
  if (!found) return std::nullopt;
  return point.rangeRateKmS;
}

constexpr char kAos[] = "aos_";
constexpr char kMax[] = "max_";
constexpr char kLos[] = "los_";

// Makes the cells that passRow and passJson share. The culmination counts as found in every pass;
// AOS and LOS have their own flags.
std::vector<Cell> cellsOf(OutputFormat format, const FoundPass& pass) {
  const bool bothFound = pass.aosFound && pass.losFound;
  // Half a second is added before the whole division, so 754500 ms gives 755 s.
  const long long seconds = (durationMillis(pass) + kMillisPerSecond / 2) / kMillisPerSecond;
  return {
      stampCell(pass.aos, pass.aosFound),
      angleCell(pass.aos.azimuthDeg, pass.aosFound, format),
      stampCell(pass.culmination, true),
      angleCell(pass.culmination.azimuthDeg, true, format),
      angleCell(pass.culmination.elevationDeg, true, format),
      stampCell(pass.los, pass.losFound),
      angleCell(pass.los.azimuthDeg, pass.losFound, format),
      bothFound ? Cell{format == OutputFormat::Text ? durationText(seconds) : std::to_string(seconds), JsonValue(seconds)}
                : Cell{},
  };
}

}  // namespace

// Counts characters rather than bytes, so a two-byte letter takes one column. Text that is too
// long is returned whole, never cut, and width 0 adds nothing.
std::string paddedToCharacters(std::string_view text, int width) {
  const std::size_t room = std::size_t(width < 0 ? -width : width);
  const std::size_t characters = characterCount(text);
  if (characters >= room) return std::string(text);
  const std::string blanks(room - characters, ' ');
  return width < 0 ? std::string(text) + blanks : blanks + std::string(text);
}

std::string passHeader(OutputFormat format, PassTable table, const DopplerColumns& doppler) {
  std::string line;
  const bool text = format == OutputFormat::Text;
  // Puts the separator before each entry but the first, whichever table is printed.
  const auto add = [&](const char* title, const char* key, int width) {
    if (!line.empty()) line += text ? "  " : ",";
    line += text ? paddedToCharacters(title, width) : key;
  };
  if (table == PassTable::Schedule) add(kName.title, kName.key, kName.width);
  for (const Column& column : kColumns) add(column.title, column.key, column.width);
  if (!text) {
    add("", kInProgress, 0);
    if (table == PassTable::Exact) add("", kSatellite, 0);
    add("", kCatalogueNumber, 0);
    add("", kModel, 0);
    // No comma is added here, so each piece must bring its own. The order AOS, LOS, culmination
    // has to match the three calls in passRow.
    line += dopplerColumnNames(doppler, kAos) + dopplerColumnNames(doppler, kLos) + dopplerColumnNames(doppler, kMax);
    if (table == PassTable::Schedule) {
      add("", kOrbitEnd, 0);
      add("", kOrbitEndReason, 0);
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

// The fields follow passHeader's order for the same format and table; a change to one needs the
// other, or the CSV values fall under the wrong names.
std::string passRow(OutputFormat format, PassTable table, const OutputSatellite& satellite, const FoundPass& pass,
                    bool inProgress, const DopplerColumns& doppler) {
  const std::vector<Cell> cells = cellsOf(format, pass);
  const bool text = format == OutputFormat::Text;
  std::string line;
  if (table == PassTable::Schedule)
    line += text ? paddedToCharacters(satellite.name, kName.width) + "  " : csvField(satellite.name) + ",";
  for (std::size_t i = 0; i < std::size(kColumns); ++i) {
    if (i > 0) line += text ? "  " : ",";
    // Text shows a dash so that the column is visibly filled; CSV leaves the field empty.
    const std::string value = cells[i].text.value_or(text ? "-" : "");
    line += text ? paddedToCharacters(value, kColumns[i].width) : value;
  }
  if (text) {
    // A pass with neither end found is marked as always up even when it is also in progress.
    if (!pass.aosFound && !pass.losFound) line += "  always up";
    else if (inProgress) line += "  in progress";
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
  }
  line += inProgress ? ",1" : ",0";
  if (table == PassTable::Exact) line += "," + csvField(satellite.name);
  line += "," + catalogueText(satellite) + "," + csvField(satellite.model);
  appendDopplerValues(line, doppler, rangeRateAt(pass.aos, pass.aosFound));
  appendDopplerValues(line, doppler, rangeRateAt(pass.los, pass.losFound));
  // The culmination's after the ones older scripts read.
  appendDopplerValues(line, doppler, rangeRateAt(pass.culmination, true));
  // Two commas make two empty fields, orbit_end_utc and orbit_end_reason.
  return line + (table == PassTable::Schedule ? ",,\n" : "\n");  // a schedule's orbit end empty
}

std::string orbitEndRow(OutputFormat format, const OutputSatellite& satellite, const OrbitEnd& end,
                        const DopplerColumns& doppler) {
  const std::string stamp = utcSecondText(end.at);
  if (format == OutputFormat::Text)
    return paddedToCharacters(satellite.name, kName.width) + "  " + (end.decayed ? "decayed about " : "orbit ends at ") +
           stamp + ": " + end.reason + "\n";
  // The commas after the name, one for each of kColumns, leave those fields empty; ",0," then
  // fills in_progress.
  std::string line = csvField(satellite.name) + std::string(std::size(kColumns), ',') + ",0," +
                     catalogueText(satellite) + "," + csvField(satellite.model);
  // Empty Doppler fields keep the orbit end under its own header whatever Doppler columns were
  // chosen.
  for (int point = 0; point < 3; ++point) appendDopplerValues(line, doppler, std::nullopt);  // AOS, LOS, culmination
  return line + "," + stamp + "," + csvField(end.reason) + "\n";
}

JsonValue passJson(PassTable table, const OutputSatellite& satellite, const FoundPass& pass, bool inProgress,
                   const DopplerColumns& doppler) {
  const std::vector<Cell> cells = cellsOf(OutputFormat::Json, pass);
  JsonValue row = JsonValue::object();
  if (table == PassTable::Schedule) row[kName.key] = satellite.name;
  // A value not known is written as null rather than left out, so each object has all the column
  // keys.
  for (std::size_t i = 0; i < std::size(kColumns); ++i) row[kColumns[i].key] = cells[i].json.value_or(JsonValue(nullptr));
  row[kInProgress] = inProgress;
  if (table == PassTable::Exact) row[kSatellite] = satellite.name;
  row[kCatalogueNumber] = catalogueJson(satellite);
  row[kModel] = satellite.model;
  setDopplerValues(row, doppler, rangeRateAt(pass.aos, pass.aosFound), kAos);
  setDopplerValues(row, doppler, rangeRateAt(pass.los, pass.losFound), kLos);
  setDopplerValues(row, doppler, rangeRateAt(pass.culmination, true), kMax);
  return row;
}

}  // namespace ky
