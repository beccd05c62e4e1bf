// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_point.h"

#include <cmath>

#include "orbit/orbit_constants.h"

namespace ky {

// Turns a sky direction into plot coordinates, the radius shrinking evenly with height and azimuth
// running clockwise from north: azimuth 90 at elevation 45 gives x 58.5 and y about 0.
PlotPoint plotPoint(float azimuthDeg, float elevationDeg) {
  const float r = float((90 - std::fabs(double(elevationDeg))) * kPlotRadius / 90);
  const double azimuthRad = double(azimuthDeg) * kPi / 180;
  return {float(r * std::sin(azimuthRad)), float(r * std::cos(azimuthRad))};
}

}  // namespace ky
