// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/settings_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ky {

std::string settingsNumberText(float value) {
  if (value == 0) return "0";
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");

  // "%.6e" rounds the exact value to 7 significant digits: d.ddddddE±xx.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.6e", std::fabs(double(value)));
  std::string digits;
  digits += scientific[0];
  digits.append(scientific + 2, 6);
  const int leadExponent = std::atoi(scientific + 9);  // power of ten of the first digit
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
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", leadExponent < 0 ? '-' : '+', std::abs(leadExponent));
  return text + exponent;
}

bool parseSettingsNumber(std::string_view text, double& value) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;
  value = std::strtod(std::string(text).c_str(), nullptr);
  return true;
}

}  // namespace ky
