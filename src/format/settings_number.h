// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

namespace ky {

// A 32-bit float as the settings file writes it: rounded to 7 significant
// digits, trailing zeros dropped; plain form when it fits (".5", "-435.5",
// "1234567"), else scientific ("1.234568E+07", "1E-08"). The same in every
// locale.
std::string settingsNumberText(float value);

// A 64-bit value in the same form, rounded to 7 significant digits from
// its own value (for one no 32-bit float holds: "1E+40").
std::string settingsNumberTextOfWide(double value);

// Reads a decimal number in either form (optional sign, digits with an
// optional point, optional exponent); false for anything else. The point
// is a point in every locale. A number too large for 64 bits reads as an
// infinity of its sign, one too small as a zero.
bool parseSettingsNumber(std::string_view text, double& value);

}  // namespace ky
