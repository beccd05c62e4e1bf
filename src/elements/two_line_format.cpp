// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/two_line_format.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace ky {

namespace {

// Cuts element lines into their fixed columns and works out the checksum, the catalogue number and
// the epoch's year and day count. Two manners of reading stand side by side:
// catalogueNumberInColumns refuses text that does not fit, while leadingNumberIn takes the number
// it finds at the start and ignores the rest. Columns are 1-based and inclusive, string positions
// 0-based.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The letters of the five-character form, in order from 10 on.
constexpr std::string_view kNumberLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";

}  // namespace

std::string_view columnsOf(std::string_view line, const TwoLineField& field) {
  // substr would throw if it began past the end of the line.
  if (line.size() < field.first) return {};
  // Columns 3-7 of a line of 5 characters: from position 2, min(7, 5) - 2 = 3 characters.
  return line.substr(field.first - 1, std::min(field.last, line.size()) - (field.first - 1));
}

bool hasElementLineForm(std::string_view line, char lineNumber) {
  return line.size() >= kChecksumColumn && line[0] == lineNumber && line[1] == ' ';
}

int elementLineChecksum(std::string_view line) {
  int sum = 0;
  // Stops after column 68, so the checksum digit does not count itself.
  for (std::size_t i = 0; i + 1 < kChecksumColumn && i < line.size(); ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  return sum % 10;
}

bool checksumRight(std::string_view line) {
  if (line.size() < kChecksumColumn) return false;
  const char written = line[kChecksumColumn - 1];
  return written >= '0' && written <= '9' && written - '0' == elementLineChecksum(line);
}

std::optional<std::int32_t> catalogueNumberInColumns(std::string_view columns) {
  columns = trimmed(columns);
  // In "T0001" the T is at position 17 of the letters, so the number is (10 + 17) * 10000 + 1 =
  // 270001.
  if (columns.size() == 5 && allDigits(columns.substr(1))) {
    const std::size_t letter = kNumberLetters.find(columns[0]);
    if (letter != std::string_view::npos)
      return std::int32_t((10 + std::int32_t(letter)) * 10000 + std::stoi(std::string(columns.substr(1))));
  }
  // At most five digits keep stoi in range, and empty text fails allDigits.
  if (columns.size() > 5 || !allDigits(columns)) return std::nullopt;
  return std::int32_t(std::stoi(std::string(columns)));
}

int epochYearOf(int twoDigitYear) { return twoDigitYear < 57 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

std::int64_t unixDayOfNewYear(int year) {
  const std::int64_t y = year;
  // Adds the leap days of the years before this one: 2001 gives 365 * 31 + 8 - 1 + 1 = 11323.
  return 365 * (y - 1970) + floorDiv(y - 1969, 4) - floorDiv(y - 1901, 100) + floorDiv(y - 1601, 400);
}

double leadingNumberIn(std::string_view columns) {
  std::string text;
  // Blanks inside the number go too, so "1 2" reads as 12.
  for (char c : columns)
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
    // An 'e' without a digit after it is not part of the number: "5e" reads as 5.
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      end = j;
    }
  }
  double value = 0;
  const auto [ptr, error] = std::from_chars(text.data() + start, text.data() + end, value);
  (void)ptr;
  // from_chars leaves value unchanged when out of range, so the exponent's sign has to tell huge
  // from tiny.
  if (error == std::errc::result_out_of_range)
    value = exponentPositive ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

}  // namespace ky
