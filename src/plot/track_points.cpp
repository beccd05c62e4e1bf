// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/track_points.h"

#include <cmath>
#include <cstddef>

namespace ky {

// Files a point under its whole degree, 12.7 going to slot 12 over any earlier point there; the
// range test is worded so that NaN fails it before the cast.
void rememberTrackPoint(TrackPoints& trackPoints, float azimuthDeg, PlotPoint point) {
  const double degree = std::floor(double(azimuthDeg));
  if (!(degree >= 0 && degree <= 360)) return;
  trackPoints.x[std::size_t(degree)] = point.x;
  trackPoints.y[std::size_t(degree)] = point.y;
}

}  // namespace ky
