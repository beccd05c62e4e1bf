// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/dial_reading.h"

#include <cmath>

#include "hardware/radio_frequency.h"

namespace ky {

// Sorts one dial reading into a verdict by tests in a fixed order, the first match winning. With
// both VFOs on one frequency the reading is therefore AsSet, not OtherVfo.
DialVerdict judgeReading(double readingHz, const DialBaseline& b) {
  if (!std::isfinite(readingHz) || readingHz < kLowestRadioHz || readingHz > kHighestRadioHz)
    return DialVerdict::Ignored;
  if (b.baselineHz <= 0) return DialVerdict::NotSet;
  if (std::fabs(readingHz - b.baselineHz) <= b.toleranceHz) return DialVerdict::AsSet;
  if (b.otherVfoHz > 0 && std::fabs(readingHz - b.otherVfoHz) <= b.toleranceHz) return DialVerdict::OtherVfo;
  // The baseline stands in for an empty window; otherwise both window edges count as inside.
  const bool inWindow = b.window.isEmpty() ? std::fabs(readingHz - b.baselineHz) <= kNearestDialTurnHz
                                           : readingHz >= b.window.lowHz && readingHz <= b.window.highHz;
  return inWindow ? DialVerdict::Tuned : DialVerdict::Ignored;
}

}  // namespace ky
