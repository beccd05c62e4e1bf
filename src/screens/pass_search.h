// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "state/screen.h"

namespace ky {

struct Program;

// The next-pass search screen (F6): steps the orbit one minute at a time
// from clockNow (the clock now before any tracking), plots every step,
// prints five report lines, then waits for a key. A search that finds fewer
// lines within its ten days says what it found instead ("No pass within 10
// days", "Above the horizon for the whole span") and waits the same way.
// When the orbit model gives no position (an SGP4 set that has decayed) the
// status row says why and a key ends the search. Esc during the search leaves
// at once. Returns Screen::Main either way; the key that ends the final wait
// is used up there and does not reach the main screen.
Screen runPassSearch(Program& program);

}  // namespace ky
