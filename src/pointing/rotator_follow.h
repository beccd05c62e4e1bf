// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pointing/rotator_angles.h"

namespace ky {

// How the antenna on the rotator meets the satellite, by which the pass
// planner weighs the ways of a pass: its half-power beamwidth (the
// satellite counts as on target within half of it) and how fast the
// rotator turns each axis.
struct RotatorMotion {
  float beamwidthDeg = 30;
  float azimuthSpeedDegS = 6;
  float elevationSpeedDegS = 6;
  friend bool operator==(const RotatorMotion&, const RotatorMotion&) = default;
};

// The rotator's limits and least step, as the command rule takes them.
struct RotatorRule {
  RotatorLimits limits;
  float stepDeg = 0;
};

// Moves the command toward the target, both in rotator degrees: an axis is
// commanded again only when the target lies strictly more than the step from
// the last command (a step of 0 follows every change), and the command is
// then held inside the limits (maximum first, then minimum). The limited
// value is what is kept, so a target outside the limits keeps the command at
// the limit. A target below the elevation minimum (the satellite below the
// horizon) sends the elevation to the minimum.
void followTarget(RotatorAngles& command, RotatorAngles target, const RotatorRule& rule);

// The target held inside the limits alone, as the rule would command it
// with no step.
RotatorAngles limitedTo(RotatorAngles target, const RotatorLimits& limits);

}  // namespace ky
