// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a wait for the clock's next second ends.
#include <algorithm>

namespace ky {

// A little after the tick, so that a reading then is of the new second.
inline constexpr int kAfterTheTickMs = 5;

// Milliseconds from a reading `millisecond` past its second to a little
// after the next one.
constexpr int millisToNextSecond(int millisecond) { return 1000 - std::clamp(millisecond, 0, 999) + kAfterTheTickMs; }

}  // namespace ky
