// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/decimal_text.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace ky {

namespace {

// Room for any double in either form: 309 digits before the point of the
// largest, then the decimals asked for.
std::size_t roomFor(int digits) { return 330 + static_cast<std::size_t>(digits > 0 ? digits : 0); }

}  // namespace

// to_chars ignores the locale, so the point is always '.', and writes no terminating null, hence
// the string built from both ends.
std::string fixedText(double value, int decimals) {
  std::vector<char> buffer(roomFor(decimals));
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                     decimals);
  return {buffer.data(), written.ptr};
}

// Follows printf's %g: trailing zeros go, and large or tiny values turn to exponent form, 1234567
// to 3 digits giving "1.23e+06".
std::string generalText(double value, int significant) {
  std::vector<char> buffer(roomFor(significant));
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general,
                                     significant);
  return {buffer.data(), written.ptr};
}

ScientificDigits scientificDigits(double magnitude, int count) {
  std::vector<char> buffer(roomFor(count));
  // d.ddd...e±xx
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                     std::chars_format::scientific, count - 1);
  const std::string text(buffer.data(), written.ptr);
  const std::size_t e = text.find('e');
  ScientificDigits result;
  // With count 1 there is no point and 'e' stands at index 1, so nothing follows the first digit.
  result.digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
  const char* exponent = text.c_str() + e + 1;
  // from_chars accepts a minus sign but not a plus.
  if (*exponent == '+') ++exponent;
  std::from_chars(exponent, text.c_str() + text.size(), result.exponent);
  return result;
}

std::string exponentText(int exponent) {
  const int magnitude = std::abs(exponent);
  std::string text = exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

std::string groupedCount(std::size_t count) {
  std::string digits = std::to_string(count);
  // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567, then
  // 1,234,567.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace ky
