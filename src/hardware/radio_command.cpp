// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/radio_command.h"

#include "radio/dial_rules.h"
#include "radio/doppler.h"
#include "station/frequency_plan.h"

namespace ky {
namespace {

// The change is measured from the last command, not the last pass, so slow drift adds up: with a
// step of 100 Hz, an offset of 60 Hz is held and one of 120 Hz goes out.
void follow(double& commandHz, double newHz, double stepHz) {
  if (retunes(commandHz, newHz, stepHz)) commandHz = newHz;
}

}  // namespace

void updateRadioCommand(RadioState& radio, const StationSettings& settings, double rangeRateKmS) {
  const LinkDoppler now = linkDoppler(frequencyPlanOf(settings), rangeRateKmS);
  const double stepHz = settings.dopplerStepHz;
  follow(radio.command.receiveHz, now.receiveDialHz, stepHz);
  follow(radio.command.transmitHz, now.transmitDialHz, stepHz);
  radio.command.dialToleranceHz = dialToleranceHz(stepHz);
}

bool followDial(RadioState& radio, StationSettings& settings, const DialReport& dial, double rangeRateKmS) {
  if (dial.tuning <= radio.command.tuningsFollowed) return false;
  // Counted as followed even when no plan comes of it below: RadioDevice::apply sets nothing while
  // its tuning number is above this one.
  radio.command.tuningsFollowed = dial.tuning;
  const std::optional<FrequencyPlan> turned = planAfterDialTurn(frequencyPlanOf(settings), dial.dialHz, rangeRateKmS);
  if (!turned) return false;
  settings.downlinkMHz = turned->downlinkMHz;
  settings.uplinkMHz = turned->uplinkMHz;
  radio.command.receiveHz = dial.dialHz;
  // Taken without the step test of follow(), so the uplink matches the turned dial at once.
  radio.command.transmitHz = linkDoppler(*turned, rangeRateKmS).transmitDialHz;
  return true;
}

bool followTransmitDial(RadioState& radio, StationSettings& settings, const DialReport& dial, double rangeRateKmS) {
  // Counted apart from the receive dial: the links share one numbering, so with a single counter a
  // receive turn 5 would hide a transmit turn 4.
  if (dial.tuning <= radio.command.transmitTuningsFollowed) return false;
  radio.command.transmitTuningsFollowed = dial.tuning;
  const std::optional<FrequencyPlan> turned =
      planAfterTransmitDialTurn(frequencyPlanOf(settings), dial.dialHz, rangeRateKmS);
  if (!turned) return false;
  settings.downlinkMHz = turned->downlinkMHz;
  settings.uplinkMHz = turned->uplinkMHz;
  radio.command.transmitHz = dial.dialHz;
  radio.command.receiveHz = linkDoppler(*turned, rangeRateKmS).receiveDialHz;
  return true;
}

}  // namespace ky
