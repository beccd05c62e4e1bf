// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classic model's reading of the two element lines: each field of the
// two-line format (elements/two_line_format.h) as the number its columns
// begin with, blanks skipped, 0 where they hold none, stored in 32 bits (the
// packed epoch in 64); the year is 2000 plus the two digits. No checksum or
// line number is looked at.
#include <string_view>

#include "orbit/element_set.h"

namespace ky {

ElementSet parseElementLines(std::string_view line1, std::string_view line2);

// False when a field did not fit a 32-bit number (it reads as an infinity):
// such a set is damaged and is treated as not found.
bool hasFiniteFields(const ElementSet& elements);

// The epoch day as the classic reading takes it, in 64 bits: what the
// 32-bit epochDay holds, to the millisecond, for showing the epoch.
double classicEpochDayOfYear(std::string_view line1);

}  // namespace ky
