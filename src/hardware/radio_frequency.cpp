#include "hardware/radio_frequency.h"

#include <algorithm>
#include <cmath>

namespace ky {
namespace {

double shiftedHz(double frequencyMHz, double factor) {
  return frequencyMHz == 0 ? 0 : std::round(frequencyMHz * 1e6 * factor);
}

void follow(double& commandHz, double newHz, double stepHz) {
  const double change = std::fabs(newHz - commandHz);
  if (change > 0 && change >= stepHz) commandHz = newHz;
}

}  // namespace

RadioTuning dopplerTuning(float downlinkMHz, float uplinkMHz, float rangeRateKmS) {
  const double ratio = double(rangeRateKmS) / kLightSpeedKmS;
  return {shiftedHz(double(downlinkMHz), 1 - ratio), shiftedHz(std::fabs(double(uplinkMHz)), 1 + ratio)};
}

double dialToleranceHz(float dopplerStepHz) { return std::max(double(dopplerStepHz), 10.0); }

void updateRadioCommand(RadioState& radio, const StationSettings& settings, float rangeRateKmS) {
  const RadioTuning now = dopplerTuning(settings.downlinkMHz, settings.uplinkMHz, rangeRateKmS);
  follow(radio.command.receiveHz, now.receiveHz, double(settings.dopplerStepHz));
  follow(radio.command.transmitHz, now.transmitHz, double(settings.dopplerStepHz));
}

bool followDial(RadioState& radio, StationSettings& settings, const DialReport& dial, float rangeRateKmS) {
  if (dial.readNumber == radio.dialReadSeen) return false;
  radio.dialReadSeen = dial.readNumber;
  if (radio.command.receiveHz == 0 || dial.setReceiveHz != radio.command.receiveHz) return false;
  if (dial.dialHz <= 0) return false;
  const double toleranceHz = dialToleranceHz(settings.dopplerStepHz);
  if (std::fabs(dial.dialHz - radio.command.receiveHz) <= toleranceHz) return false;
  // Many radios show the transmit frequency while they transmit.
  if (radio.command.transmitHz > 0 && std::fabs(dial.dialHz - radio.command.transmitHz) <= toleranceHz)
    return false;

  const double ratio = double(rangeRateKmS) / kLightSpeedKmS;
  const double downlinkMHz = dial.dialHz / (1 - ratio) / 1e6;
  const double changeMHz = downlinkMHz - double(settings.downlinkMHz);
  settings.downlinkMHz = float(downlinkMHz);
  if (settings.uplinkMHz != 0) settings.uplinkMHz = float(double(settings.uplinkMHz) + changeMHz);
  radio.command.receiveHz = dial.dialHz;
  radio.command.transmitHz = dopplerTuning(settings.downlinkMHz, settings.uplinkMHz, rangeRateKmS).transmitHz;
  return true;
}

}  // namespace ky
