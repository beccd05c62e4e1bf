// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky::sgp4 {

// Three 64-bit components; the frame and unit are in the name of the field
// that holds it.
struct Vec3d {
  double x = 0, y = 0, z = 0;
};

inline Vec3d operator-(const Vec3d& a, const Vec3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline double dot(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace ky::sgp4
