// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/frequency_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ky {
namespace {

// `units` whole steps of 10^-decimals as digits with the point in place.
std::string placedDigits(std::uint64_t units, int decimals) {
  std::string digits = std::to_string(units);
  if (decimals <= 0) return digits;
  const std::size_t d = static_cast<std::size_t>(decimals);
  // Guarantees a digit before the point: 5 units with 3 decimals become "0005", then "0.005".
  if (digits.size() <= d) digits.insert(0, d + 1 - digits.size(), '0');
  digits.insert(digits.size() - d, ".");
  return digits;
}

}  // namespace

std::string megahertzText(double hz, int decimals) {
  // The clamp keeps the exponent below from 0 to 6, so a step is never finer than 1 Hz.
  decimals = std::clamp(decimals, 0, 6);
  if (!std::isfinite(hz)) return "----";
  const double step = std::pow(10.0, 6 - decimals);
  // With 4 decimals a step is 100 Hz, so 435610000 becomes 4356100 units.
  const double units = std::round(std::fabs(hz) / step);
  const std::string text = placedDigits(static_cast<std::uint64_t>(units), decimals);
  // Testing the rounded units keeps a tiny negative value from showing as minus zero.
  return hz < 0 && units > 0 ? "-" + text : text;
}

std::string signedKilohertzText(double hz) {
  if (!std::isfinite(hz)) return "----";
  const double units = std::round(std::fabs(hz));
  return (hz < 0 && units > 0 ? "-" : "+") + placedDigits(static_cast<std::uint64_t>(units), 3);
}

}  // namespace ky
