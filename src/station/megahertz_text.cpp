// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/megahertz_text.h"

#include <cfloat>
#include <cmath>

#include "format/settings_number.h"

namespace ky {
namespace {

constexpr double kLargestExactMHz = 1e9;

long long hertzOf(double frequencyMHz) { return std::llround(frequencyMHz * 1e6); }

bool holdsTheHertz(const std::string& text, long long hertz) {
  double read = 0;
  return parseSettingsNumber(text, read) && hertzOf(read) == hertz;
}

// The hertz as MHz with six decimals, trailing zeros dropped, no "0" before
// the point (".5", as the file writes numbers).
std::string decimalMegahertz(long long hertz) {
  std::string text = hertz < 0 ? "-" : "";
  const unsigned long long magnitude = hertz < 0 ? 0ULL - static_cast<unsigned long long>(hertz) : static_cast<unsigned long long>(hertz);
  const unsigned long long whole = magnitude / 1000000;
  if (whole != 0) text += std::to_string(whole);
  std::string decimals = std::to_string(magnitude % 1000000);
  decimals.insert(0, 6 - decimals.size(), '0');
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) text += '.' + decimals;
  return text == "" || text == "-" ? "0" : text;
}

}  // namespace

std::string megahertzText(double frequencyMHz) {
  // Beyond a 32-bit float (never written: no frequency is that high) the
  // value's own seven digits.
  if (!(std::fabs(frequencyMHz) <= double(FLT_MAX))) return settingsNumberTextOfWide(frequencyMHz);
  std::string floatText = settingsNumberText(float(frequencyMHz));
  if (std::fabs(frequencyMHz) >= kLargestExactMHz) return floatText;
  const long long hertz = hertzOf(frequencyMHz);
  return holdsTheHertz(floatText, hertz) ? floatText : decimalMegahertz(hertz);
}

}  // namespace ky
