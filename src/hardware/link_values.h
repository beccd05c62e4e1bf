#pragma once
#include <cstdint>

// RotatorAngles: a rotator position in its own degrees, as commanded to a
// rotator link or as the rotator reports it.
#include "pointing/rotator_angles.h"

namespace ky {

// The frequencies a radio is set to, in hertz; a transmit frequency of 0
// sets none (no uplink), else it is set as the split transmit frequency.
struct RadioTuning {
  double receiveHz = 0;
  double transmitHz = 0;
  friend bool operator==(const RadioTuning&, const RadioTuning&) = default;
};

// What the radio reported: its receive (dial) frequency, and the receive
// frequency the link had set when it asked, so that a dial that differs
// from it tells of the operator's tuning rather than of a command on its way.
struct DialReport {
  double dialHz = 0;
  double setReceiveHz = 0;       // 0: nothing set yet on this connection
  std::uint64_t readNumber = 0;  // counts the readings, to tell a fresh one
};

}  // namespace ky
