// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>
#include <string>
#include <utility>

#include "orbit/utc_instant.h"

namespace ky {

// A division by zero, an overflow or an invalid operation in the orbit
// set-up or an evaluation: the element set is meaningless. The dispatcher
// shows the element-set message page and opens the station data page.
struct OrbitFailure : std::runtime_error {
  explicit OrbitFailure(const std::string& what) : std::runtime_error(what) {}
};

// Where a satellite's orbit ends for the model: the first instant after the
// element set's epoch from which it gives no position, and why.
struct OrbitEnd {
  UtcInstant at;
  std::string reason;    // one line: "SGP4: the satellite has decayed"
  bool decayed = false;  // come down (or its orbit spent), not a failure of another kind
};

// An evaluation at or after the end of the orbit: OrbitFailure with the end.
struct OrbitEndFailure : OrbitFailure {
  explicit OrbitEndFailure(OrbitEnd orbitEnd) : OrbitFailure(orbitEnd.reason), end(std::move(orbitEnd)) {}
  OrbitEnd end;
};

}  // namespace ky
