// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/settings_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "format/decimal_text.h"

namespace ky {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of the first significant digit of a number in the form
// parseSettingsNumber takes, for one too large or too small for a double:
// only its sign matters then. 0 when every digit is 0.
long long orderOfMagnitude(std::string_view text) {
  std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  long long order = 0;
  long long integerDigits = 0;
  bool significant = false;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    significant = significant || text[i] != '0';
    if (significant) ++integerDigits;
  }
  if (significant) order = integerDigits - 1;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) {
      if (significant) continue;
      --order;
      significant = text[i] != '0';
    }
  }
  if (!significant) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    long long exponent = 0;
    // Held below any order a double could need, so it cannot overflow.
    for (; i < text.size() && isDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000LL);
    order += negative ? -exponent : exponent;
  }
  return order;
}

}  // namespace

std::string settingsNumberText(float value) { return settingsNumberTextOfWide(double(value)); }

std::string settingsNumberTextOfWide(double value) {
  if (value == 0) return "0";
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");

  // Seven significant digits of the exact value: d.dddddde±xx.
  const ScientificDigits rounded = scientificDigits(std::fabs(value), 7);
  std::string digits = rounded.digits;
  const int leadExponent = rounded.exponent;  // power of ten of the first digit
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = int(digits.size());
  const int e = leadExponent - (n - 1);  // value = digits x 10^e

  std::string text = value < 0 ? "-" : "";
  if (std::abs(e) <= 7 && e + n <= 7) {
    if (e >= 0) {
      text += digits;
      text.append(std::size_t(e), '0');
    } else if (leadExponent < 0) {
      text += '.';
      text.append(std::size_t(-leadExponent - 1), '0');
      text += digits;
    } else {
      text += digits.substr(0, std::size_t(leadExponent) + 1);
      text += '.';
      text += digits.substr(std::size_t(leadExponent) + 1);
    }
    return text;
  }
  text += digits[0];
  if (n > 1) {
    text += '.';
    text += digits.substr(1);
  }
  return text + exponentText(leadExponent);
}

bool parseSettingsNumber(std::string_view text, double& value) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;

  // from_chars reads the same text in every locale; it takes no '+'.
  const std::string_view number = text[0] == '+' ? text.substr(1) : text;
  double parsed = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
  if (error == std::errc::result_out_of_range) {
    // As the C library reads it: an infinity when too large, a zero when too small.
    const bool negative = number[0] == '-';
    parsed = orderOfMagnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (negative) parsed = -parsed;
  } else if (error != std::errc() || end != number.data() + number.size()) {
    return false;
  }
  value = parsed;
  return true;
}

}  // namespace ky
