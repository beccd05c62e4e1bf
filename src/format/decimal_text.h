// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>

namespace ky {

// Numbers as text with std::to_chars: the same digits as printf gives in
// the C locale, with a point in every locale (printf and the streams write
// the locale's decimal sign, a comma in many).

// `value` as "%.*f" writes it: `decimals` digits after the point, the
// exact binary value rounded (halves to even).
std::string fixedText(double value, int decimals);

// `value` as "%.*g" writes it: `significant` digits, trailing zeros
// dropped, the exponent form for very large and very small values.
std::string generalText(double value, int significant);

// The first `count` significant digits of `magnitude` (> 0, finite),
// rounded as fixedText rounds, and the power of ten of the first one:
// 1234.5 with 3 digits is {"123", 3}.
struct ScientificDigits {
  std::string digits;
  int exponent = 0;
};
ScientificDigits scientificDigits(double magnitude, int count);

// A power of ten as the settings file and the masks write it: "E+07",
// "E-12", "E+123".
std::string exponentText(int exponent);

// A count with its thousands grouped by commas, as every message writes
// one: 1234567 as "1,234,567".
std::string groupedCount(std::size_t count);

}  // namespace ky
