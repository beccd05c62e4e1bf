// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace ky {

// A span of whole seconds as hours, minutes and seconds: "0:10:25",
// "26:03:00" (the hours as many digits as they take).
std::string durationText(long long seconds);

}  // namespace ky
