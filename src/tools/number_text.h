// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace ky {

// Writes `value` as printf's "%.9g" does (nine significant digits, enough
// for every 32-bit value to read back exactly) at `out`, which has room for
// 32 characters, and returns the end. Exact integer arithmetic, several
// times faster than the library's general formatter.
char* writeNineDigits(char* out, float value);

void appendNineDigits(std::string& text, float value);

}  // namespace ky
