// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a transmitter asks of the radio besides its frequencies: the modes to
// receive and send in, a CTCSS tone, and which transmitter is the
// satellite's beacon.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "station/satellite_memory.h"
#include "station/transmitter.h"

namespace ky {

// A radio's modes by Hamlib's names ("USB", "LSB", "CW", "FM", "AM"); empty
// leaves the radio's mode as it is (a mode no voice mode receives, LoRa or
// DVB-S2).
struct RadioModes {
  std::string receive;
  std::string transmit;
  friend bool operator==(const RadioModes&, const RadioModes&) = default;
};

// The voice mode nearest to a mode of the database: USB, LSB, CW, AM and FM
// as they are; "SSB" as USB, or LSB for the uplink of an inverting
// transponder; the phase-shift modes (BPSK, QPSK, ...) as USB, an SSB radio
// being what receives them; the frequency-shift and FM-borne ones (AFSK,
// APRS, GMSK, FSK, SSTV, D-STAR, ...) as FM. Letters of any case.
std::string voiceModeOf(std::string_view mode, bool invertingUplink = false);

// The modes of a transmitter: the downlink's mode to receive in, the
// uplink's (else the downlink's, for a transceiver that names one; the other
// sideband of it for an inverting transponder) to send in; no transmit mode
// where there is no uplink.
RadioModes radioModesOf(const Transmitter& t);

// The CTCSS tones an FM repeater may ask for (the 50 of EIA/TIA-603), Hz.
bool isCtcssTone(double hz);

// A CTCSS tone the description names: a standard tone written with "Hz"
// ("67.0 Hz", "67Hz"), or any standard tone number in a description that
// speaks of a tone ("CTCSS 67", "PL 88.5", "tone 67"). None otherwise.
std::optional<double> ctcssToneIn(std::string_view description);

// Whether the description calls it a beacon.
bool saysBeacon(std::string_view description);

// The satellite's beacon among its transmitters: the one the operator
// marked (memory.beaconUuid) while it is listed; else one of type
// "Transmitter" whose description says beacon, with a downlink, alive ones
// before dead ones, the one nearest in frequency to `chosen` when there is a
// choice (QO-100's narrow-band beacon for its narrow-band transponder).
std::optional<Transmitter> beaconOf(const std::vector<Transmitter>& transmitters, const SatelliteMemory& memory,
                                    const Transmitter* chosen);

}  // namespace ky
