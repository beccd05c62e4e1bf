// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// RotatorAngles: a rotator position in its own degrees, as commanded to a
// rotator link or as the rotator reports it.
#include "pointing/rotator_angles.h"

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

// The frequencies a radio is to be set to, in hertz (a transmit frequency of
// 0 sets none: no uplink), and what a reading of its dial is compared with.
struct RadioTuning {
  double receiveHz = 0;
  double transmitHz = 0;
  // A reading farther than this from the receive frequency last set is the
  // operator's tuning.
  double dialToleranceHz = 10;
  // The operator's tunings the sender had followed when it made this tuning
  // (DialReport::tuning): a tuning made before the last one was seen is
  // not set, so a dial turn is never overwritten.
  std::uint64_t tuningsFollowed = 0;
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
// satellite mode, and the way it tunes it so far.
struct RadioInfo {
  bool hasSatelliteMode = false;
  RadioWay way = RadioWay::Simplex;
  friend bool operator==(const RadioInfo&, const RadioInfo&) = default;
};

}  // namespace ky
