// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

#include "plot/plot_point.h"

namespace ky {

// The plot point last seen at each whole degree of azimuth 0..360, written by
// tracking and by the pass search.
struct TrackPoints {
  std::array<float, 361> x{};
  std::array<float, 361> y{};
};

// Keeps `point` as the one seen at floor(azimuthDeg); an azimuth outside
// 0..360 has no slot and is not kept.
void rememberTrackPoint(TrackPoints& trackPoints, float azimuthDeg, PlotPoint point);

}  // namespace ky
