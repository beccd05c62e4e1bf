// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_reader.h"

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
