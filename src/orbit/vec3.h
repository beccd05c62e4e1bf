// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// Three 32-bit components in one frame (Earth-fixed or celestial).
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

}  // namespace ky
