// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "orbit/sun_elements.h"
#include "platform/regular_file.h"

namespace ky {

namespace {

// Element lines use 69 columns. A line longer than this is no element file
// at all (a stream of bytes without line ends, say): the search ends there,
// not found, instead of reading on without end.
constexpr std::size_t kLineLimit = std::size_t{1024} * 1024;

enum class LineRead { Line, End, Refused };

// Reads one line, without its LF and a CR before it. End at the end of the
// file; Refused for a read error or a line over the limit.
LineRead readLine(FileBytes& file, std::string& line, std::size_t limit) {
  line.clear();
  int c = file.next();
  if (c < 0) return file.failed() ? LineRead::Refused : LineRead::End;
  while (c >= 0 && c != '\n') {
    if (line.size() >= limit) return LineRead::Refused;
    line.push_back(char(c));
    c = file.next();
  }
  if (file.failed()) return LineRead::Refused;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineRead::Line;
}

// Columns first..last (1-based, inclusive); columns past the end are absent.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, std::min(last, line.size()) - (first - 1));
}

// The decimal number at the start of the text, blanks skipped: optional sign,
// digits with an optional point, optional exponent. No number gives 0.
double numberIn(std::string_view field) {
  std::string text;
  for (char c : field)
    if (c != ' ' && c != '\t') text.push_back(c);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t end = i;
  bool exponentPositive = true;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponentPositive = text[j++] != '-';
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      end = j;
    }
  }
  double value = 0;
  const auto [ptr, error] = std::from_chars(text.data() + start, text.data() + end, value);
  (void)ptr;
  if (error == std::errc::result_out_of_range)
    value = exponentPositive ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

float floatIn(std::string_view line, std::size_t first, std::size_t last) {
  return float(numberIn(columns(line, first, last)));
}

}  // namespace

bool isSunName(std::string_view satelliteName) { return satelliteName == "SUN" || satelliteName == "sun"; }

std::optional<ElementLines> findElementLines(const std::string& fileName, std::string_view satellite) {
  if (!selectsSatellite(satellite)) return std::nullopt;
  // A pipe, a device or a folder is no element file: not found, at once.
  const int fd = openRegularFile(fileName);
  if (fd < 0) return std::nullopt;
  FileBytes file(fd);
  SatelliteFinder finder(satellite);
  std::string line;
  for (;;) {
    switch (readLine(file, line, kLineLimit)) {
      case LineRead::Refused: return std::nullopt;
      case LineRead::End: return finder.result();
      case LineRead::Line: break;
    }
    if (finder.take(line)) return finder.result();
  }
}

ElementSet parseElementLines(std::string_view line1, std::string_view line2) {
  ElementSet e;
  e.catalogNumber = floatIn(line1, 3, 7);
  e.epochPacked = numberIn(columns(line1, 19, 32));
  e.epochYear = float(numberIn(columns(line1, 19, 20)) + 2000);
  e.epochDay = floatIn(line1, 21, 32);
  e.decayRevPerDay2 = floatIn(line1, 34, 43);
  e.elementSetNumber = floatIn(line1, 65, 68);
  e.inclinationDeg = floatIn(line2, 9, 16);
  e.raanDeg = floatIn(line2, 18, 25);
  e.eccentricity = float(numberIn(columns(line2, 27, 33)) / 1e7);
  e.argPerigeeDeg = floatIn(line2, 35, 42);
  e.meanAnomalyDeg = floatIn(line2, 44, 51);
  e.meanMotionRevPerDay = floatIn(line2, 53, 63);
  e.epochOrbit = floatIn(line2, 64, 68);
  return e;
}

bool hasFiniteFields(const ElementSet& e) {
  for (double field : {double(e.catalogNumber), e.epochPacked, double(e.epochYear), double(e.epochDay),
                       double(e.decayRevPerDay2), double(e.elementSetNumber), double(e.inclinationDeg),
                       double(e.raanDeg), double(e.eccentricity), double(e.argPerigeeDeg),
                       double(e.meanAnomalyDeg), double(e.meanMotionRevPerDay), double(e.epochOrbit)})
    if (!std::isfinite(field)) return false;
  return true;
}

std::optional<FoundSet> readElementSet(const std::string& fileName, std::string_view satellite) {
  std::optional<ElementLines> lines = findElementLines(fileName, satellite);
  if (!lines) return std::nullopt;
  FoundSet found{std::move(*lines), {}};
  found.elements = parseElementLines(found.lines.line1, found.lines.line2);
  if (!hasFiniteFields(found.elements)) return std::nullopt;
  found.elements.name = shownNameOf(found.lines);
  return found;
}

LoadResult loadElementSet(const StationSettings& settings, ElementSet& elements, ElementLines* lines) {
  if (isSunName(settings.satelliteName)) {
    applySunElementSet(elements);  // its name empty: the sun has no name line
    if (lines) *lines = {};
    return LoadResult::SunTarget;
  }
  std::optional<FoundSet> found = readElementSet(settings.elementFileName, settings.satelliteName);
  if (!found) return LoadResult::NotFound;
  elements = std::move(found->elements);
  if (lines) *lines = std::move(found->lines);
  return LoadResult::Loaded;
}

}  // namespace ky
