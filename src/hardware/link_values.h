// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// RotatorAngles: a rotator position in its own degrees, as commanded to a
// rotator link or as the rotator reports it.
#include "pointing/rotator_angles.h"
// DialWindow: where a reading of a dial may be a turn of it.
#include "radio/dial_rules.h"

namespace ky {

// The azimuth and elevation a rotator reports it can reach, in its own
// degrees, read at each connection.
struct RotatorRange {
  float minAzimuthDeg = 0, maxAzimuthDeg = 360;
  float minElevationDeg = 0, maxElevationDeg = 90;
  friend bool operator==(const RotatorRange&, const RotatorRange&) = default;
};

// True when both angles lie inside the range (its ends included).
bool isInside(const RotatorRange& range, const RotatorAngles& angles);

// What a radio is to be set to: its frequencies in hertz (a transmit
// frequency of 0 sets none: no uplink), its modes and the uplink's tone, and
// what a reading of its dials is compared with.
struct RadioTuning {
  double receiveHz = 0;
  double transmitHz = 0;
  // Hamlib's mode names ("USB", "LSB", "CW", "FM", "AM"), set on the receive
  // and the transmit VFO with the radio's own passband; empty leaves the
  // radio's mode as the link found it.
  std::string receiveMode;
  std::string transmitMode;
  // The CTCSS tone sent with the uplink, Hz (67.0); 0 for none (the radio's
  // tone as the link found it).
  double ctcssToneHz = 0;
  // Where a reading of the receive dial (of a transmit radio's dial, for the
  // transmit window) may be a turn of the operator's.
  DialWindow receiveWindow;
  DialWindow transmitWindow;
  // A reading farther than this from the receive frequency last set is the
  // operator's tuning.
  double dialToleranceHz = 10;
  // The operator's tunings the sender had followed when it made this tuning
  // (DialReport::tuning): a tuning made before the last one was seen is
  // not set, so a dial turn is never overwritten.
  std::uint64_t tuningsFollowed = 0;
  // The same for the dial of a second radio that transmits alone.
  std::uint64_t transmitTuningsFollowed = 0;
  friend bool operator==(const RadioTuning&, const RadioTuning&) = default;
};

// What the radio reported.
struct DialReport {
  double dialHz = 0;         // the receive frequency read last
  double setReceiveHz = 0;   // the frequencies the link set on it (0: none yet)
  double setTransmitHz = 0;
  // The number of the operator's tuning seen last on the dial (0: none);
  // numbers only grow, across all radio links of the run.
  std::uint64_t tuning = 0;
  std::uint64_t readNumber = 0;  // counts the readings, to tell a fresh one
};

// How the link tunes the radio: the receive frequency alone, split (the
// transmit frequency on the transmit VFO), or the radio's satellite mode
// (receive on the main VFO, transmit on the sub VFO).
enum class RadioWay { Simplex, Split, Satellite };

// What the radio link knows of the radio at its connection: whether it has a
// satellite mode, whether its commands can name the VFO they are for
// (rigctld -o, or a model opened directly whose backend takes a VFO), and
// the way it tunes it so far.
struct RadioInfo {
  bool hasSatelliteMode = false;
  bool namesVfo = false;
  RadioWay way = RadioWay::Simplex;
  // What the radio refused of the command and is not asked again while the
  // link is up: "mode FM", "tone 67.0 Hz". Empty: nothing.
  std::string refused;
  friend bool operator==(const RadioInfo&, const RadioInfo&) = default;
};

}  // namespace ky
