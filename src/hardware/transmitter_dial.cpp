// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/transmitter_dial.h"

#include <algorithm>
#include <cmath>

#include "radio/doppler.h"
#include "station/frequency_plan.h"

namespace ky {
namespace {

// A window of the satellite's frame at a dial: each end as the plan puts a
// downlink (or an uplink) of that frequency on the radio.
DialWindow atDial(const std::optional<FrequencyWindow>& window, FrequencyPlan plan, bool uplink,
                  double rangeRateKmS) {
  if (!window) return {};
  const auto dialOf = [&](double hz) {
    (uplink ? plan.uplinkMHz : plan.downlinkMHz) = hz / 1e6;
    const LinkDoppler at = linkDoppler(plan, rangeRateKmS);
    return uplink ? at.transmitDialHz : at.receiveDialHz;
  };
  const double a = dialOf(window->lowHz), b = dialOf(window->highHz);
  if (a <= 0 || b <= 0) return {};
  return {std::min(a, b), std::max(a, b)};
}

// The window is given anew only when it moved by a kHz or more (or came or
// went): its 50 kHz margins make a finer follow worthless, and an unchanged
// command wakes no link.
void keepWindow(DialWindow& kept, const DialWindow& now) {
  constexpr double kWindowStepHz = 1000;
  if (kept.isEmpty() != now.isEmpty() || std::fabs(kept.lowHz - now.lowHz) >= kWindowStepHz ||
      std::fabs(kept.highHz - now.highHz) >= kWindowStepHz)
    kept = now;
}

}  // namespace

bool followTunedDial(RadioState& radio, StationSettings& settings, TransmitterTuning& tuning, const DialReport& dial,
                     double rangeRateKmS) {
  if (!tuning.transmitter && !tuning.onBeacon) return followDial(radio, settings, dial, rangeRateKmS);
  if (dial.tuning <= radio.command.tuningsFollowed) return false;
  radio.command.tuningsFollowed = dial.tuning;
  const std::optional<double> heardMHz =
      downlinkOfReceiveDial(frequencyPlanOf(settings, tuning), dial.dialHz, rangeRateKmS);
  if (!heardMHz || !followDownlinkTurn(tuning, *heardMHz * 1e6)) return false;
  radio.command.receiveHz = dial.dialHz;
  radio.command.transmitHz = linkDoppler(frequencyPlanOf(settings, tuning), rangeRateKmS).transmitDialHz;
  return true;
}

bool followTunedTransmitDial(RadioState& radio, StationSettings& settings, TransmitterTuning& tuning,
                             const DialReport& dial, double rangeRateKmS) {
  if (!tuning.transmitter) return followTransmitDial(radio, settings, dial, rangeRateKmS);
  if (dial.tuning <= radio.command.transmitTuningsFollowed) return false;
  radio.command.transmitTuningsFollowed = dial.tuning;
  const std::optional<double> sentMHz =
      uplinkOfTransmitDial(frequencyPlanOf(settings, tuning), dial.dialHz, rangeRateKmS);
  if (!sentMHz || !followUplinkTurn(tuning, std::fabs(*sentMHz) * 1e6)) return false;
  radio.command.transmitHz = dial.dialHz;
  radio.command.receiveHz = linkDoppler(frequencyPlanOf(settings, tuning), rangeRateKmS).receiveDialHz;
  return true;
}

void setRadioSetup(RadioTuning& command, const StationSettings& settings, const TransmitterTuning& tuning,
                   double rangeRateKmS) {
  const RadioModes modes = modesInUse(tuning);
  command.receiveMode = modes.receive;
  command.transmitMode = modes.transmit;
  command.ctcssToneHz = toneInUse(tuning, modes).value_or(0);
  const double rate = std::isfinite(rangeRateKmS) ? rangeRateKmS : 0;
  const FrequencyPlan plan = frequencyPlanOf(settings, tuning);
  keepWindow(command.receiveWindow, atDial(dialTurnWindow(tuning), plan, false, rate));
  keepWindow(command.transmitWindow, atDial(uplinkTurnWindow(tuning), plan, true, rate));
}

}  // namespace ky
