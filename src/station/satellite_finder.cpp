// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/satellite_finder.h"

#include <cstdint>

#include "elements/two_line_format.h"
#include "station/element_file_check.h"

namespace ky {

namespace {

// Searches an element file for one satellite, fed line by line, while holding only the two lines
// before the current one. When a "1 " line is followed by a "2 " line, take() hands the pair and
// its possible name line to considerSet, which tests the catalogue number first and the name
// second. A number match ends the search at once, while a name match ends it only if the satellite
// wasn't given as a number. result() can be asked at any point and gives the best answer so far.
bool isElementLineStart(std::string_view line) { return line.starts_with("1 ") || line.starts_with("2 "); }

bool allDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

constexpr std::string_view kLeadingByteOrderMark = "\xEF\xBB\xBF";  // UTF-8, as some editors begin a file

}  // namespace

std::string_view nameOfLine(std::string_view nameLine) {
  if (nameLine.starts_with("0 ")) nameLine.remove_prefix(2);
  return nameLine;
}

std::string shownNameOf(const ElementLines& lines) {
  std::string_view name = nameOfLine(lines.nameLine);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

bool selectsSatellite(std::string_view satellite) {
  return satellite.find_first_not_of(' ') != std::string_view::npos;
}

std::optional<long> catalogueNumberOf(std::string_view text) {
  // The limit of six digits keeps stol within range, and the digit test keeps out signs, blanks
  // and empty text, on which stol would be lenient or throw.
  if (text.size() <= 6 && allDigits(text)) return std::stol(std::string(text));
  // The five-character form as line 1 writes it, and nothing around it.
  if (text.size() != 5 || text[0] < 'A' || text[0] > 'Z') return std::nullopt;
  const std::optional<std::int32_t> number = catalogueNumberInColumns(text);
  if (!number) return std::nullopt;
  return *number;
}

std::optional<long> catalogueNumberOfLine1(std::string_view line1) {
  if (line1.size() < 3) return std::nullopt;
  const std::optional<std::int32_t> number = catalogueNumberInColumns(columnsOf(line1, tle::kCatalogueNumber1));
  if (!number) return std::nullopt;
  return *number;
}

SatelliteFinder::SatelliteFinder(std::string_view satellite)
    : satellite_(satellite), number_(catalogueNumberOf(satellite)), usable_(selectsSatellite(satellite)) {}

bool SatelliteFinder::matchesName(std::string_view nameLine) const {
  return nameLine.starts_with(satellite_) || nameOfLine(nameLine).starts_with(satellite_);
}

void SatelliteFinder::considerSet(std::string_view nameLine, std::string_view line1, std::string_view line2) {
  const auto set = [&](bool byNumber) {
    return ElementLines{std::string(nameLine), std::string(line1), std::string(line2), byNumber};
  };
  if (number_ && catalogueNumberOfLine1(line1) == number_) {
    found_ = set(true);
  } else if (!foundByName_ && !nameLine.empty() && matchesName(nameLine)) {
    // When a number is sought this is only a fallback, since a later set may still carry the
    // number.
    foundByName_ = set(false);
    if (!number_) found_ = foundByName_;  // a name needs no more lines
  }
}

bool SatelliteFinder::take(std::string_view line) {
  if (!usable_ || found_) return true;
  if (firstLine_) {
    // Left in place, the mark would hide a leading "1 " or the start of a name.
    if (line.starts_with(kLeadingByteOrderMark)) line.remove_prefix(kLeadingByteOrderMark.size());
    firstLine_ = false;
  }
  bool inSet = false;
  if (linesSeen_ >= 1 && !previousInSet_ && previous_.starts_with("1 ") && line.starts_with("2 ")) {
    const bool named = linesSeen_ >= 2 && !beforePreviousInSet_ && !isElementLineStart(beforePrevious_) &&
                       isNameLineText(beforePrevious_);
    considerSet(named ? std::string_view(beforePrevious_) : std::string_view(), previous_, line);
    previousInSet_ = inSet = true;
  }
  // The older line moves back before the new one is stored, and the flags below shift in the same
  // order, so each flag stays with its line.
  beforePrevious_.swap(previous_);
  previous_.assign(line);
  beforePreviousInSet_ = previousInSet_;
  previousInSet_ = inSet;
  if (linesSeen_ < 2) ++linesSeen_;
  return found_.has_value();
}

std::optional<ElementLines> SatelliteFinder::result() const {
  if (!usable_) return std::nullopt;
  return found_ ? found_ : foundByName_;
}

}  // namespace ky
