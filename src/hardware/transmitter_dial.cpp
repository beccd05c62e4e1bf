// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/transmitter_dial.h"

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

}  // namespace ky
