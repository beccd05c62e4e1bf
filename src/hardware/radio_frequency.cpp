// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/radio_frequency.h"

#include <algorithm>
#include <cmath>

namespace ky {
namespace {

// The product is rounded to whole hertz: 145.8 MHz at a factor of 1.00002 gives 145802916. A
// frequency of 0 skips the product, so none set stays exactly 0.
double shiftedHz(double frequencyMHz, double factor) {
  return frequencyMHz == 0 ? 0 : std::round(frequencyMHz * 1e6 * factor);
}

// The change is measured from the last command, not the last computed value, so a slow drift adds
// up: with a step of 10 and a command of 1000, 1004 and 1009 leave it and 1010 replaces it. A NaN
// fails both comparisons and leaves the command standing.
void follow(double& commandHz, double newHz, double stepHz) {
  const double change = std::fabs(newHz - commandHz);
  if (change > 0 && change >= stepHz) commandHz = newHz;
}

bool isMeaningful(double hz) { return std::isfinite(hz) && hz >= kLowestRadioHz && hz <= kHighestRadioHz; }

}  // namespace

RadioTuning dopplerTuning(double downlinkMHz, double uplinkMHz, double rangeRateKmS) {
  const double ratio = rangeRateKmS / kLightSpeedKmS;
  RadioTuning tuning;
  tuning.receiveHz = shiftedHz(downlinkMHz, 1 - ratio);
  tuning.transmitHz = shiftedHz(std::fabs(uplinkMHz), 1 + ratio);
  return tuning;
}

double dialToleranceHz(double dopplerStepHz) { return std::max(dopplerStepHz, 10.0); }

DialReading judgeDial(double readingHz, double baselineHz, double transmitHz, double toleranceHz) {
  if (!isMeaningful(readingHz)) return DialReading::Ignored;
  if (baselineHz <= 0) return DialReading::AsSet;
  const double offHz = std::fabs(readingHz - baselineHz);
  if (offHz <= toleranceHz) return DialReading::AsSet;
  // This test must come before the distance limit, as the uplink may lie in another band. With a
  // baseline of 145900000, a transmit frequency of 435100000 and a tolerance of 10, 435100004 is
  // AsSet, 145903000 Tuned and 147000000 Ignored.
  if (transmitHz > 0 && std::fabs(readingHz - transmitHz) <= toleranceHz) return DialReading::AsSet;
  if (offHz > kFarthestDialTurnHz) return DialReading::Ignored;
  return DialReading::Tuned;
}

void updateRadioCommand(RadioState& radio, const StationSettings& settings, double rangeRateKmS) {
  const RadioTuning now = dopplerTuning(settings.downlinkMHz, settings.uplinkMHz, rangeRateKmS);
  const double stepHz = settings.dopplerStepHz;
  follow(radio.command.receiveHz, now.receiveHz, stepHz);
  follow(radio.command.transmitHz, now.transmitHz, stepHz);
  radio.command.dialToleranceHz = dialToleranceHz(stepHz);
}

bool followDial(RadioState& radio, StationSettings& settings, const DialReport& dial, double rangeRateKmS) {
  if (dial.tuning <= radio.command.tuningsFollowed) return false;
  // The number is taken before the values are checked, so an unusable report is dropped once and
  // not tried again each pass.
  radio.command.tuningsFollowed = dial.tuning;
  if (!isMeaningful(dial.dialHz) || !std::isfinite(rangeRateKmS)) return false;
  const double ratio = rangeRateKmS / kLightSpeedKmS;
  const double downlinkMHz = dial.dialHz / (1 - ratio) / 1e6;
  const double changeMHz = downlinkMHz - double(settings.downlinkMHz);
  if (!std::isfinite(downlinkMHz) || !std::isfinite(changeMHz)) return false;
  settings.downlinkMHz = downlinkMHz;
  // An inverting uplink is negative: -145.900 with a downlink change of +0.001 becomes -145.899,
  // so its size falls as the downlink rises.
  if (settings.uplinkMHz != 0) settings.uplinkMHz = double(settings.uplinkMHz) + changeMHz;
  radio.command.receiveHz = dial.dialHz;
  radio.command.transmitHz = dopplerTuning(settings.downlinkMHz, settings.uplinkMHz, rangeRateKmS).transmitHz;
  return true;
}

}  // namespace ky
