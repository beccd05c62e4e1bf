// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_sets.h"

#include <cerrno>

#include "platform/regular_file.h"
#include "station/element_file_check.h"
#include "station/element_reader.h"

namespace ky {

namespace {

// Reads element files into named sets, either the whole list or the one set that a satellite name
// selects. The list path gathers the file in memory byte by byte, splits it with elementSetsOf and
// parses each pair of lines, while the single path leaves both finding and parsing to
// loadElementSet. A name line taken from the file loses its trailing blanks on either path.
constexpr std::size_t kLargestFile = 64u << 20;

// Text of nothing but blanks gives npos, which becomes length 0 and so an empty string.
std::string withoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

std::optional<std::vector<NamedElementSet>> readElementSets(const std::string& fileName) {
  const int fd = openRegularFile(fileName);
  if (fd < 0) return std::nullopt;
  std::string text;
  {
    FileBytes file(fd);
    for (int c = file.next(); c >= 0; c = file.next()) {
      // Tested before the byte is added: a file of exactly 67108864 bytes passes, one byte more
      // gives EFBIG.
      if (text.size() >= kLargestFile) {
        errno = EFBIG;
        return std::nullopt;
      }
      text.push_back(char(c));
    }
    if (file.failed()) {
      errno = EIO;
      return std::nullopt;
    }
  }
  std::vector<NamedElementSet> sets;
  for (const ElementSetText& set : elementSetsOf(text)) {
    NamedElementSet named{withoutTrailingBlanks(set.nameLine), parseElementLines(set.line1, set.line2),
                          std::string(set.line1), std::string(set.line2)};
    if (hasFiniteFields(named.elements)) sets.push_back(std::move(named));
  }
  return sets;
}

std::optional<NamedElementSet> findNamedElementSet(const std::string& fileName, const std::string& satelliteName) {
  // The elements as the program loads them; the name line and the element
  // lines from where the reader found them.
  StationSettings settings;
  settings.satelliteName = satelliteName;
  settings.elementFileName = fileName;
  NamedElementSet named;
  ElementLines lines;
  const LoadResult loaded = loadElementSet(settings, named.elements, &lines);
  if (loaded == LoadResult::NotFound) return std::nullopt;
  // A result that is neither NotFound nor Loaded brings no name line to use, so the requested name
  // stands in.
  named.name = loaded == LoadResult::Loaded ? withoutTrailingBlanks(lines.nameLine) : satelliteName;
  named.line1 = std::move(lines.line1);
  named.line2 = std::move(lines.line2);
  return named;
}

}  // namespace ky
