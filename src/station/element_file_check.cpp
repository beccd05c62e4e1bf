// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_file_check.h"

#include <cstdint>
#include <optional>
#include <set>
#include <variant>

#include "elements/two_line_format.h"

namespace ky {
namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool hasElementForm(std::string_view line, char lineNumber) { return hasElementLineForm(line, lineNumber); }
bool hasElementForm(std::string_view line) { return hasElementForm(line, '1') || hasElementForm(line, '2'); }

// How many lines the set starting at `at` has: 3 with its name line, 2 for a
// line 1 and line 2 alone (the two-line form, found by catalogue number),
// 0 when no set starts there. With `strictNames` a line with a control
// character is no name line.
std::size_t setLinesAt(const std::vector<std::string_view>& lines, std::size_t at, bool strictNames = false) {
  if (at + 1 < lines.size() && hasElementForm(lines[at], '1') && hasElementForm(lines[at + 1], '2')) return 2;
  if (at + 2 < lines.size() && !hasElementForm(lines[at]) && hasElementForm(lines[at + 1], '1') &&
      hasElementForm(lines[at + 2], '2') && (!strictNames || isNameLineText(lines[at])))
    return 3;
  return 0;
}

// A transfer that stopped early leaves the start of one more set after the
// last whole one: its name line (perhaps only part of it), or the name line
// and line 1, or those and part of line 2 (a set of the two-line form the
// same without the name line). Only the very last line may be cut inside,
// and then the text does not end with a line end.
bool isCutSet(const std::vector<std::string_view>& lines, std::size_t at, bool lastLineCut) {
  std::size_t count = lines.size() - at;
  if (!hasElementForm(lines[at], '1') && !lines[at].starts_with("1 ")) {
    if (count == 1) return lastLineCut;
    if (hasElementForm(lines[at])) return false;
    ++at;  // past the name line
    --count;
  }
  const std::string_view last = lines.back();
  if (count == 1) return last.starts_with('1') && (hasElementForm(last, '1') || lastLineCut);
  return count == 2 && hasElementForm(lines[at], '1') && last.starts_with('2') && lastLineCut;
}

// A set's catalogue number as its line 1 gives it; the columns as they
// stand when they do not read as one.
std::variant<std::int32_t, std::string_view> catalogueNumberOf(std::string_view line1) {
  const std::string_view columns = columnsOf(line1, tle::kCatalogueNumber1);
  if (const std::optional<std::int32_t> number = catalogueNumberInColumns(columns)) return *number;
  return columns;
}

}  // namespace

bool isNameLineText(std::string_view line) {
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7f) return false;
  }
  return true;
}

bool isElementLine(std::string_view line, char lineNumber) {
  return hasElementForm(line, lineNumber) && checksumRight(line);
}

ElementFileCheck checkElementText(std::string_view text, ChecksumRule rule) {
  std::vector<std::string_view> lines = linesOf(text);
  const bool lastLineCut = !text.empty() && text.back() != '\n';
  ElementFileCheck check;
  // Blank lines at the end belong to nothing; they end no set.
  std::size_t used = lines.size();
  while (used > 0 && isBlank(lines[used - 1])) --used;
  const bool blanksAfterLast = used < lines.size();
  lines.resize(used);
  for (std::size_t i = 0; i < lines.size();) {
    if (isBlank(lines[i])) {
      ++i;
    } else if (const std::size_t setLines = setLinesAt(lines, i, rule == ChecksumRule::Checked); setLines > 0) {
      const std::size_t line1 = i + setLines - 2;
      if (rule == ChecksumRule::Checked && !(checksumRight(lines[line1]) && checksumRight(lines[line1 + 1]))) {
        check.verdict = failedWith("checksum wrong in set " + std::to_string(check.setCount + 1));
        return check;
      }
      ++check.setCount;
      i += setLines;
    } else if (setLinesAt(lines, i) == 3) {
      // A NUL or an escape in a name would go into the file and onto the
      // screen.
      check.verdict = failedWith("not an element file: a control character in the name on line " + std::to_string(i + 1));
      return check;
    } else {
      check.cutShort = check.setCount > 0 && !blanksAfterLast && isCutSet(lines, i, lastLineCut);
      check.verdict = failedWith(check.cutShort ? "element file cut short" : "not an element file: line " + std::to_string(i + 1));
      return check;
    }
  }
  if (check.setCount == 0) check.verdict = failedWith("not an element file");
  return check;
}

bool mayReplaceAsElementFile(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return true;
  const ElementFileCheck check = checkElementText(text, ChecksumRule::NotChecked);
  return check.setCount > 0 && (check.verdict.ok() || check.cutShort);
}

std::vector<ElementSetText> elementSetsOf(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  std::vector<ElementSetText> sets;
  for (std::size_t i = 0; i < lines.size();) {
    const std::size_t setLines = setLinesAt(lines, i);
    if (setLines == 3) sets.push_back({lines[i], lines[i + 1], lines[i + 2]});
    if (setLines == 2) sets.push_back({{}, lines[i], lines[i + 1]});
    i += setLines > 0 ? setLines : 1;
  }
  return sets;
}

MissingSets setsMissingFrom(std::string_view fresh, std::string_view old) {
  std::set<std::variant<std::int32_t, std::string_view>> numbers;
  for (const ElementSetText& set : elementSetsOf(fresh)) numbers.insert(catalogueNumberOf(set.line1));
  const std::string_view lineEnd = fresh.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  MissingSets missing;
  for (const ElementSetText& set : elementSetsOf(old)) {
    if (!numbers.insert(catalogueNumberOf(set.line1)).second) continue;
    for (const std::string_view line : {set.nameLine, set.line1, set.line2}) {
      if (line.empty()) continue;  // a set of the two-line form has no name line
      missing.text += line;
      missing.text += lineEnd;
    }
    ++missing.count;
  }
  if (missing.count > 0 && !fresh.empty() && fresh.back() != '\n') missing.text.insert(0, lineEnd);
  return missing;
}

}  // namespace ky
