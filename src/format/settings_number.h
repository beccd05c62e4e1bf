// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

namespace ky {

// A 32-bit float as the settings file writes it: rounded to 7 significant
// digits, trailing zeros dropped; plain form when it fits (".5", "-435.5",
// "1234567"), else scientific ("1.234568E+07", "1E-08").
std::string settingsNumberText(float value);

// Reads a decimal number in either form (optional sign, digits with an
// optional point, optional exponent); false for anything else.
bool parseSettingsNumber(std::string_view text, double& value);

}  // namespace ky
