// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pointing/rotator_angles.h"
#include "pointing/sky_sample.h"

namespace ky {

// How a pass is taken, for the tracking screen: in the rotator's plain
// counting of one turn, through the overlap past its first turn, or flipped
// over the zenith.
enum class PassWay { Plain, Overlap, Flip };

// "overlap", "flip", or nothing for a plain pass.
const char* passWayLabel(PassWay way);

// How the satellite's azimuth (0..360) and elevation (0..90) become rotator
// degrees for one pass: flipped or not (azimuth + 180, elevation 180 - the
// elevation), then the azimuth counted in the one turn of 360 degrees that
// starts at turnStartDeg. Where that turn reaches past the rotator's
// limits, the command rule holds the command at the limit.
struct PassPlan {
  bool flipped = false;
  double turnStartDeg = 0;
  PassWay way = PassWay::Plain;
  friend bool operator==(const PassPlan&, const PassPlan&) = default;
};

// The satellite's angles in rotator degrees under the plan, not yet limited.
// An azimuth already inside the plan's turn is returned unchanged.
RotatorAngles toRotator(const PassPlan& plan, float azimuthDeg, float elevationDeg);

// The rotator's own counting when no pass is planned: one turn from 0 when
// its range lies within 0..360 (the satellite's angles as they are), from
// -180 when it lies within -180..180, from its minimum otherwise.
PassPlan plainPlan(const RotatorLimits& limits);

// Chooses once for a pass how it is taken, from its samples (those below the
// horizon are left out). First the ways that keep the command within a few
// degrees of the best any way can do (a satellite a few degrees past a
// limit is left to the beam rather than sent round the long way); of those
// the fewest swings across the range (a move of more than half a turn
// between two samples); then the lowest elevation at which the worst of
// them happens; then the command nearest the satellite; then plain before
// overlap before flip, the rotator's plain turn, and the turn whose ends
// lie farthest from the pass (the satellite tracked may run a little past
// the samples). The flip is tried only when the elevation maximum lies
// above 90.
PassPlan planPass(const PassSamples& samples, const RotatorLimits& limits);

}  // namespace ky
