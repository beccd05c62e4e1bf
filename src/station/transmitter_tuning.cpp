// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/transmitter_tuning.h"

#include <cmath>

#include "station/frequency_plan.h"

namespace ky {

// Turns a satellite's remembered choices into a live tuning state, lets dial turns and the beacon
// toggle change it, and derives from it what the radio should use. The functions share no state
// beyond the TransmitterTuning passed in: tuningFor builds it, the follow and toggle functions
// change it in place, and rememberedTuning copies the lasting part back to the memory. Being on
// the beacon overrides only the downlink and the receive mode, so the place in the passband is
// still there on return.
TransmitterTuning tuningFor(long catalogueNumber, const std::vector<Transmitter>& transmitters,
                            const SatelliteMemory& memory) {
  TransmitterTuning tuning;
  tuning.catalogueNumber = catalogueNumber;
  // An empty remembered uuid selects nothing, even if a listed uuid is empty too. With duplicates
  // the last match wins.
  for (const Transmitter& t : transmitters)
    if (!memory.transmitterUuid.empty() && t.uuid == memory.transmitterUuid) tuning.transmitter = t;
  if (tuning.transmitter) tuning.placeHz = startingPlaceHz(*tuning.transmitter, memory.passbandPlaceHz);
  tuning.beacon = beaconOf(transmitters, memory, tuning.transmitter ? &*tuning.transmitter : nullptr);
  tuning.ctcssHz = memory.ctcssHz;
  return tuning;
}

SatelliteMemory rememberedTuning(const TransmitterTuning& tuning, SatelliteMemory memory) {
  memory.transmitterUuid = tuning.transmitter ? tuning.transmitter->uuid : std::string();
  // Cleared first, so a single frequency's dial offset is not remembered and an earlier passband
  // place does not linger.
  memory.passbandPlaceHz.reset();
  if (tuning.transmitter && hasDownlinkPassband(*tuning.transmitter)) memory.passbandPlaceHz = tuning.placeHz;
  memory.ctcssHz = tuning.ctcssHz;
  return memory;
}

SatelliteFrequencies frequenciesInUse(const TransmitterTuning& tuning, const StationSettings& settings) {
  SatelliteFrequencies f;
  if (tuning.transmitter) {
    f = frequenciesAtPlace(*tuning.transmitter, tuning.placeHz);
    // Only the downlink goes past the edge; the uplink stays the one computed for the place.
    if (tuning.outside) f.downlinkHz = tuning.outsideDownlinkHz;
  } else {
    f.downlinkHz = settings.downlinkMHz * 1e6;
    // The sign is only a flag: -145.9 gives an uplink of 145900000 Hz with invertingUplink set.
    f.uplinkHz = std::fabs(settings.uplinkMHz) * 1e6;
    f.invertingUplink = settings.uplinkMHz < 0;
  }
  // Comes last so that it overrides either branch above; it applies without a transmitter too.
  if (tuning.onBeacon && tuning.beacon && tuning.beacon->downlinkLowHz)
    f.downlinkHz = double(*tuning.beacon->downlinkLowHz) + tuning.beaconOffsetHz;
  return f;
}

StationSettings workingSettings(const StationSettings& settings, const TransmitterTuning& tuning) {
  StationSettings working = settings;
  const FrequencyPlan plan = frequencyPlanOf(settings, tuning);
  working.downlinkMHz = plan.downlinkMHz;
  working.uplinkMHz = plan.uplinkMHz;
  return working;
}

RadioModes modesInUse(const TransmitterTuning& tuning) {
  RadioModes modes;
  if (tuning.transmitter) modes = radioModesOf(*tuning.transmitter);
  if (tuning.onBeacon && tuning.beacon) modes.receive = radioModesOf(*tuning.beacon).receive;
  return modes;
}

std::optional<FrequencyWindow> dialTurnWindow(const TransmitterTuning& tuning) {
  if (tuning.onBeacon || !tuning.transmitter) return std::nullopt;
  return passbandWindow(*tuning.transmitter);
}

std::optional<FrequencyWindow> uplinkTurnWindow(const TransmitterTuning& tuning) {
  if (!tuning.transmitter) return std::nullopt;
  return uplinkPassbandWindow(*tuning.transmitter);
}

std::optional<double> toneInUse(const TransmitterTuning& tuning) { return toneInUse(tuning, modesInUse(tuning)); }

std::optional<double> toneInUse(const TransmitterTuning& tuning, const RadioModes& modes) {
  if (modes.transmit.empty() || modes.transmit == "FM") return tuning.ctcssHz;
  return std::nullopt;
}

bool followDownlinkTurn(TransmitterTuning& tuning, double downlinkHz) {
  if (!std::isfinite(downlinkHz)) return false;
  if (tuning.onBeacon && tuning.beacon && tuning.beacon->downlinkLowHz) {
    tuning.beaconOffsetHz = downlinkHz - double(*tuning.beacon->downlinkLowHz);
    return true;
  }
  if (!tuning.transmitter || !tuning.transmitter->downlinkLowHz) return false;
  const Transmitter& t = *tuning.transmitter;
  if (!hasDownlinkPassband(t)) {
    tuning.placeHz = downlinkHz - double(*t.downlinkLowHz);
    return true;
  }
  const std::optional<PassbandPlace> place = placeOfDownlink(t, downlinkHz);
  // Returns before anything is written, so a refused turn leaves the tuning as it was.
  if (!place) return false;
  tuning.placeHz = place->placeHz;
  tuning.outside = place->outside;
  tuning.outsideDownlinkHz = place->outside ? downlinkHz : 0;
  return true;
}

bool followUplinkTurn(TransmitterTuning& tuning, double uplinkHz) {
  if (!std::isfinite(uplinkHz) || tuning.onBeacon || !tuning.transmitter) return false;
  const Transmitter& t = *tuning.transmitter;
  if (!t.uplinkLowHz || !t.downlinkLowHz) return false;
  const double offsetHz = uplinkHz - double(*t.uplinkLowHz);
  if (!hasDownlinkPassband(t)) {
    tuning.placeHz = offsetHz;
    return true;
  }
  // Take a downlink passband of 145.900 to 146.000 MHz and an uplink 30 kHz above its low edge:
  // inverting gives 145.970 MHz, otherwise 145.930 MHz.
  const double downlinkHz = t.invert ? double(*t.downlinkHighHz) - offsetHz : double(*t.downlinkLowHz) + offsetHz;
  return followDownlinkTurn(tuning, downlinkHz);
}

bool toggleBeacon(TransmitterTuning& tuning) {
  // A beacon is needed only to go there; switching back works without one.
  if (!tuning.onBeacon && !tuning.beacon) return false;
  tuning.onBeacon = !tuning.onBeacon;
  // Reset in both directions, so each visit starts on the beacon's listed frequency.
  tuning.beaconOffsetHz = 0;
  return true;
}

}  // namespace ky
