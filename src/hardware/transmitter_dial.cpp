// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/transmitter_dial.h"

#include <algorithm>
#include <cmath>

namespace ky {

StationSettings workingSettings(const StationSettings& settings, const TransmitterTuning& tuning) {
  StationSettings working = settings;
  const SatelliteFrequencies f = frequenciesInUse(tuning, settings);
  working.downlinkMHz = f.downlinkHz / 1e6;
  working.uplinkMHz = (f.invertingUplink ? -f.uplinkHz : f.uplinkHz) / 1e6;
  return working;
}

bool followTunedDial(RadioState& radio, StationSettings& settings, TransmitterTuning& tuning, const DialReport& dial,
                     double rangeRateKmS) {
  if (!tuning.transmitter && !tuning.onBeacon) return followDial(radio, settings, dial, rangeRateKmS);
  if (dial.tuning <= radio.command.tuningsFollowed) return false;
  radio.command.tuningsFollowed = dial.tuning;
  if (!std::isfinite(dial.dialHz) || !std::isfinite(rangeRateKmS)) return false;
  const double heardHz = dial.dialHz / (1 - rangeRateKmS / kLightSpeedKmS);
  if (!followDownlinkTurn(tuning, heardHz)) return false;
  const StationSettings working = workingSettings(settings, tuning);
  radio.command.receiveHz = dial.dialHz;
  radio.command.transmitHz = dopplerTuning(working.downlinkMHz, working.uplinkMHz, rangeRateKmS).transmitHz;
  return true;
}

namespace {

// A window of the satellite's frame at the dial: its ends shifted as the
// frequencies there are.
DialWindow atDial(const std::optional<FrequencyWindow>& window, double factor) {
  if (!window) return {};
  const double a = window->lowHz * factor, b = window->highHz * factor;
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

void setRadioSetup(RadioTuning& command, const TransmitterTuning& tuning, double rangeRateKmS) {
  const RadioModes modes = modesInUse(tuning);
  command.receiveMode = modes.receive;
  command.transmitMode = modes.transmit;
  command.ctcssToneHz = toneInUse(tuning).value_or(0);
  const double ratio = std::isfinite(rangeRateKmS) ? rangeRateKmS / kLightSpeedKmS : 0;
  keepWindow(command.receiveWindow, atDial(dialTurnWindow(tuning), 1 - ratio));
  keepWindow(command.transmitWindow, atDial(uplinkTurnWindow(tuning), 1 + ratio));
}

}  // namespace ky
