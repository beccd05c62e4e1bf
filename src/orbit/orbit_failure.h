// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>
#include <string>

namespace ky {

// A division by zero, an overflow or an invalid operation in the orbit
// set-up or an evaluation: the element set is meaningless. The dispatcher
// shows the element-set message page and opens the station data page.
struct OrbitFailure : std::runtime_error {
  explicit OrbitFailure(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace ky
