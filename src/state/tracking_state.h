// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "hardware/pass_pace.h"
#include "pointing/rotator_planner.h"

namespace ky {

// What the tracking loop keeps between its passes, for the whole run.
struct TrackingState {
  std::string lastDateText;  // the date text last seen, to notice a new day
  float pointerX = 0, pointerY = 0;  // tip of the pointer drawn last, plotWindow
  float lastElevation100 = 0, lastAzimuth100 = 0;  // floor(100 x angle) at the last drawing
  float lastMeterValue = 0;
  // "R" has put the remembered track on the plot since it was last drawn
  // afresh: it is put back over the pass's line wherever that is redrawn.
  bool rememberedTrackShown = false;
  // Why the orbit model gave no position in the last pass, as the status row
  // shows it; empty while it gives positions.
  std::string modelFailure;
  // How the rotator on a link takes each pass; planned afresh from each
  // start of tracking.
  RotatorPlanner rotatorPlanner;
  // What the equipment followed at the last pass, for the pace of the next.
  std::optional<PaceSample> lastPace;
  // Tracking evaluates the satellite second after second: a resonant
  // deep-space set goes on from the evaluation before.
  EphemerisCursor ephemerisCursor;
};

}  // namespace ky
