// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/platform.h"

namespace ky {

// Where the element-set message page leads: the SAT and QTH data page
// (Enter, F4), or the program's end (F7).
enum class AfterMissing { DataPage, Quit };

// The room of the page's line that says why (row 14, from column 25).
inline constexpr std::size_t kMissingWhyRoom = 56;

// The element-set message page with `why` under its message, until the
// operator leaves it: F1 shows the help pages and comes back to it.
AfterMissing runElementsMissing(Platform& platform, std::string_view why);

}  // namespace ky
