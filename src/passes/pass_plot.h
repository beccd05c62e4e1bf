// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

#include "passes/pass_step.h"
#include "plot/plot_point.h"
#include "plot/track_points.h"

namespace ky {

// What one step of the next-pass search puts on the sky plot of its screen.
struct StepMarks {
  PlotPoint point{};              // plotPoint of this step
  int pixelColour = 0;            // 4 above the horizon, 1 below, 0 none (exactly on it)
  int firstStepCircleColour = 0;  // first step only: radius-2 circle colour, 0 none
  std::optional<PlotPoint> maxElCircle;  // radius-2 circle in colour 8 at the maximum
};

// The marks of `outcome`. A step above the horizon before the search's first
// LOS is kept in trackPoints as well (cleared by the caller when the search
// starts), so the first pass can be shown again from the tracking screen.
StepMarks plotStep(TrackPoints& trackPoints, const StepOutcome& outcome);

}  // namespace ky
