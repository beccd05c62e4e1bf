// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// Angles in the rotator's own degrees, as its controller counts them: an
// azimuth may run past 360 (an overlap past north) or below 0 (a controller
// counting -180..180), an elevation past 90 (over the zenith to the far
// horizon at 180).
struct RotatorAngles {
  float azimuthDeg = 0;
  float elevationDeg = 0;
  friend bool operator==(const RotatorAngles&, const RotatorAngles&) = default;
};

// How far the rotator turns, in its own degrees.
struct RotatorLimits {
  float azimuthMinDeg = 0;
  float azimuthMaxDeg = 360;
  float elevationMinDeg = 0;
  float elevationMaxDeg = 90;
  friend bool operator==(const RotatorLimits&, const RotatorLimits&) = default;
};

}  // namespace ky
