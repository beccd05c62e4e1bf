// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "hardware/link_values.h"

namespace ky {

// What a radio link compares a reading of a dial with: the frequency it set
// on that dial (or the operator's tuning it saw there last), the frequency
// set on the radio's other VFO, the tolerance and the window a turn must
// lie in.
struct DialBaseline {
  double baselineHz = 0;  // 0: nothing set on the dial yet on this connection
  double otherVfoHz = 0;  // 0: no other VFO in use
  double toleranceHz = 10;
  DialWindow window;      // empty: within kNearestDialTurnHz of the baseline
};

// What one reading tells.
enum class DialVerdict {
  Ignored,   // not a number, no radio's frequency, or where no turn can be
  NotSet,    // nothing set on the dial yet: no turn can be told
  AsSet,     // within the tolerance: the radio is where it was put
  OtherVfo,  // the other VFO's frequency: the radio reads another VFO
  Tuned,     // a turn of the dial
};

// Another client of the radio (a logger choosing VFOs, a second tracker)
// must not pass for the operator: a reading is a turn only against a
// frequency the link set, only in the window, and only when it is not the
// other VFO's frequency.
DialVerdict judgeReading(double readingHz, const DialBaseline& baseline);

}  // namespace ky
