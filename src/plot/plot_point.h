// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// The sky plot's geometry: the station in the centre, the horizon as the
// circle of radius kPlotRadius, north up and east right, one unit per pixel
// of plotWindow (centre (0, 0), y upward).
inline constexpr float kPlotRadius = 117;

struct PlotPoint {
  float x, y;
};

// Azimuth and elevation to a plot point: the zenith at the centre, 0
// elevation on the horizon circle; a negative elevation lands where the
// positive one would.
PlotPoint plotPoint(float azimuthDeg, float elevationDeg);

}  // namespace ky
