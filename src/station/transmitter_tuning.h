// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the radio is tuned to for the satellite in force: one of its
// transmitters, at the operator's place in its passband (or on its beacon),
// or none, the frequencies typed on the F4 page (values 6 and 7).
#include <optional>
#include <vector>

#include "station/passband.h"
#include "station/satellite_memory.h"
#include "station/station_settings.h"
#include "station/transmitter.h"
#include "station/transmitter_modes.h"

namespace ky {

struct TransmitterTuning {
  long catalogueNumber = 0;
  std::optional<Transmitter> transmitter;  // none: values 6 and 7
  // From the downlink's low edge, within the passband; for a single
  // frequency, how far the dial moved it (for this run only).
  double placeHz = 0;
  // The dial went past the passband's edge (by no more than its margin):
  // the place stays at the edge, the downlink heard is where the dial went.
  bool outside = false;
  double outsideDownlinkHz = 0;
  std::optional<Transmitter> beacon;
  bool onBeacon = false;
  double beaconOffsetHz = 0;  // how far the dial moved off the beacon
  std::optional<double> ctcssHz;
};

// The tuning the memory gives a satellite among `transmitters` (its own): the
// transmitter chosen, while it is listed, at the place remembered (the
// centre the first time); its beacon; its tone.
TransmitterTuning tuningFor(long catalogueNumber, const std::vector<Transmitter>& transmitters,
                            const SatelliteMemory& memory);

// The memory after the tuning: the transmitter, the place (of a passband
// only), the tone; the beacon the operator marked is kept as it was.
SatelliteMemory rememberedTuning(const TransmitterTuning& tuning, SatelliteMemory memory);

// The frequencies in the satellite's frame to work on now: the beacon's
// downlink while tuned there (the uplink staying at the place), the
// transmitter's at the place, or values 6 and 7 (an uplink given negative is
// an inverting transponder's).
SatelliteFrequencies frequenciesInUse(const TransmitterTuning& tuning, const StationSettings& settings);

// The settings as the radio works with them now: values 6 and 7 replaced by
// the frequencies in use (the uplink negative for an inverting transponder),
// the converters and the calibration as they are.
StationSettings workingSettings(const StationSettings& settings, const TransmitterTuning& tuning);

// The modes to set: the beacon's receive mode while tuned there; none
// without a transmitter (the radio keeps its own).
RadioModes modesInUse(const TransmitterTuning& tuning);

// The downlinks in which a reading of the dial may be a turn in the
// passband; none where the radio link's own rule applies (no passband, or
// tuned to the beacon).
std::optional<FrequencyWindow> dialTurnWindow(const TransmitterTuning& tuning);
// The same of the uplink, for a radio that transmits.
std::optional<FrequencyWindow> uplinkTurnWindow(const TransmitterTuning& tuning);

// The CTCSS tone to send with the uplink: the memory's, while the uplink is
// sent in FM (or in a mode the transmitter does not name); none otherwise.
std::optional<double> toneInUse(const TransmitterTuning& tuning);
// The same where the modes in use are known already.
std::optional<double> toneInUse(const TransmitterTuning& tuning, const RadioModes& modes);

// The operator tuned the receiver to `downlinkHz` (the satellite's frame):
// on the beacon the offset from it moves, in a passband the place (to the
// edge and "outside" when past it, up to the margin; no turn further), on a
// single frequency its offset. False when it is no turn here (without a
// transmitter and off the beacon: values 6 and 7 move, as the caller does).
bool followDownlinkTurn(TransmitterTuning& tuning, double downlinkHz);

// The operator tuned the transmitter (a second radio's dial) to `uplinkHz`
// (the satellite's frame): the downlink that comes out there moves as by
// followDownlinkTurn (inverting: downlink_high - (uplink - uplink_low), else
// downlink_low + (uplink - uplink_low)). False where there is no uplink to
// follow, on the beacon, and without a transmitter.
bool followUplinkTurn(TransmitterTuning& tuning, double uplinkHz);

// "b" in tracking: to the beacon and back. False when there is no beacon.
bool toggleBeacon(TransmitterTuning& tuning);

}  // namespace ky
