// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/dial_rules.h"

#include <algorithm>
#include <cmath>

namespace ky {

// Sorts dial readings into turns by the operator and everything else, and decides when a frequency
// is commanded again. judgeDial runs its tests in order and the first match wins, so a reading
// close to the baseline or inside the track is AsSet even if it also matches the other VFO.
bool isRadioFrequency(double hz) { return std::isfinite(hz) && hz >= kLowestRadioHz && hz <= kHighestRadioHz; }

double dialToleranceHz(double dopplerStepHz) { return std::max(dopplerStepHz, 10.0); }

DialReading judgeDial(double readingHz, const DialBaseline& b) {
  if (!isRadioFrequency(readingHz)) return DialReading::Ignored;
  if (b.baselineHz <= 0) return DialReading::NotSet;
  const double offHz = std::fabs(readingHz - b.baselineHz);
  if (offHz <= b.toleranceHz) return DialReading::AsSet;
  if (b.track.highHz > 0 && readingHz >= b.track.lowHz - b.toleranceHz && readingHz <= b.track.highHz + b.toleranceHz)
    return DialReading::AsSet;
  if (b.otherVfoHz > 0 && std::fabs(readingHz - b.otherVfoHz) <= b.toleranceHz) return DialReading::OtherVfo;
  // With no window, a reading 50 kHz off the baseline is Tuned and one 150 kHz off is Ignored.
  const bool inWindow = b.window.isEmpty() ? offHz <= kNearestDialTurnHz
                                           : readingHz >= b.window.lowHz && readingHz <= b.window.highHz;
  return inWindow ? DialReading::Tuned : DialReading::Ignored;
}

bool retunes(double commandHz, double newHz, double stepHz) {
  const double change = std::fabs(newHz - commandHz);
  // The first test keeps a step of 0 from repeating an unchanged frequency.
  return change > 0 && change >= stepHz;
}

}  // namespace ky
