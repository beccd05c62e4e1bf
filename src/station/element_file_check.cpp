#include "station/element_file_check.h"

#include <optional>
#include <vector>

#include "station/satellite_finder.h"

namespace ky {
namespace {

constexpr std::size_t kChecksumColumn = 69;

std::vector<std::string_view> linesOf(std::string_view body) {
  std::vector<std::string_view> lines;
  while (!body.empty()) {
    const std::size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  return lines;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The form of an element line, its checksum aside.
bool hasElementForm(std::string_view line, char lineNumber) {
  return line.size() >= kChecksumColumn && line[0] == lineNumber && line[1] == ' ';
}

bool startsSet(const std::vector<std::string_view>& lines, std::size_t nameIndex) {
  return nameIndex + 2 < lines.size() && !isElementLine(lines[nameIndex], '1') &&
         !isElementLine(lines[nameIndex], '2') && isElementLine(lines[nameIndex + 1], '1') &&
         isElementLine(lines[nameIndex + 2], '2');
}

}  // namespace

bool isElementLine(std::string_view line, char lineNumber) {
  if (line.size() < kChecksumColumn || line[0] != lineNumber || line[1] != ' ') return false;
  int sum = 0;
  for (std::size_t i = 0; i + 1 < kChecksumColumn; ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  const char checksum = line[kChecksumColumn - 1];
  return checksum >= '0' && checksum <= '9' && sum % 10 == checksum - '0';
}

ElementFileCheck checkElementText(std::string_view body) {
  const std::vector<std::string_view> lines = linesOf(body);
  ElementFileCheck check;
  std::size_t afterLastSet = 0;
  for (std::size_t i = 0; i < lines.size();) {
    if (startsSet(lines, i)) {
      ++check.setCount;
      i += 3;
      afterLastSet = i;
    } else {
      ++i;
    }
  }
  if (check.setCount == 0) {
    check.failure = "not an element file";
    return check;
  }
  // A transfer that stopped early ends inside a set: in an element line, or
  // in the middle of a line. Text after the last set that ends cleanly (a
  // trailer, blank lines) is allowed, as the reader skips it too.
  std::size_t lastText = lines.size();
  while (lastText > afterLastSet && isBlank(lines[lastText - 1])) --lastText;
  if (lastText > afterLastSet) {
    const std::string_view last = lines[lastText - 1];
    const bool inElementLine = last.starts_with("1 ") || last.starts_with("2 ");
    if (inElementLine || body.back() != '\n') check.failure = "element file cut short";
  }
  return check;
}

bool holdsSatellite(std::string_view body, std::string_view satelliteName) {
  SatelliteFinder finder(satelliteName);
  for (std::string_view line : linesOf(body))
    if (finder.take(line)) break;
  const std::optional<ElementLines> found = finder.result();
  return found && isElementLine(found->line1, '1') && isElementLine(found->line2, '2');
}

std::vector<ElementSetText> elementSetsOf(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  std::vector<ElementSetText> sets;
  bool previousInSet = false;  // the line before belongs to the set before
  for (std::size_t i = 0; i < lines.size();) {
    if (i + 1 < lines.size() && hasElementForm(lines[i], '1') && hasElementForm(lines[i + 1], '2')) {
      const std::string_view before = i > 0 ? lines[i - 1] : std::string_view();
      const bool named = i > 0 && !previousInSet && !before.starts_with("1 ") && !before.starts_with("2 ");
      sets.push_back({named ? before : std::string_view(), lines[i], lines[i + 1]});
      i += 2;
      previousInSet = true;
    } else {
      ++i;
      previousInSet = false;
    }
  }
  return sets;
}

}  // namespace ky
