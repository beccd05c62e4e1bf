// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/dial_rules.h"

#include <algorithm>
#include <cmath>

namespace ky {

bool isRadioFrequency(double hz) { return std::isfinite(hz) && hz >= kLowestRadioHz && hz <= kHighestRadioHz; }

double dialToleranceHz(double dopplerStepHz) { return std::max(dopplerStepHz, 10.0); }

DialReading judgeDial(double readingHz, double baselineHz, double transmitHz, double toleranceHz) {
  if (!isRadioFrequency(readingHz)) return DialReading::Ignored;
  if (baselineHz <= 0) return DialReading::AsSet;
  const double offHz = std::fabs(readingHz - baselineHz);
  if (offHz <= toleranceHz) return DialReading::AsSet;
  if (transmitHz > 0 && std::fabs(readingHz - transmitHz) <= toleranceHz) return DialReading::AsSet;
  if (offHz > kFarthestDialTurnHz) return DialReading::Ignored;
  return DialReading::Tuned;
}

bool retunes(double commandHz, double newHz, double stepHz) {
  const double change = std::fabs(newHz - commandHz);
  return change > 0 && change >= stepHz;
}

}  // namespace ky
