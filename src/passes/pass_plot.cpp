// SPDX-License-Identifier: GPL-3.0-or-later
#include "passes/pass_plot.h"

namespace ky {

// Turns one search step into its plot marks: the pixel colour follows the horizon sign and must be
// set before the first-step circle copies it, while first-track steps also go into trackPoints.
StepMarks plotStep(TrackPoints& trackPoints, const StepOutcome& outcome) {
  StepMarks marks;
  const SkyDirection& seen = outcome.direction;
  marks.point = plotPoint(seen.azimuthDeg, seen.elevationDeg);
  if (outcome.horizonSign > 0) marks.pixelColour = 4;
  if (outcome.horizonSign < 0) marks.pixelColour = 1;
  if (outcome.onFirstTrack) rememberTrackPoint(trackPoints, seen.azimuthDeg, marks.point);
  if (outcome.firstStep) marks.firstStepCircleColour = marks.pixelColour;
  if (outcome.maxEl) marks.maxElCircle = plotPoint(outcome.maxEl->azimuthDeg, outcome.maxEl->elevationDeg);
  return marks;
}

}  // namespace ky
