// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/rotator_follow.h"

#include <cmath>

namespace ky {

namespace {

// Moves a rotator command toward its target one axis at a time, then clamps it. The clamped
// command is all that is remembered between calls, so the next step test measures from the limit
// and not from a target beyond it.
void followAxis(float& commandDeg, float targetDeg, float stepDeg, float maxDeg, float minDeg) {
  if (std::fabs(double(targetDeg) - double(commandDeg)) > double(stepDeg)) commandDeg = targetDeg;
  if (commandDeg > maxDeg) commandDeg = maxDeg;
  if (commandDeg < minDeg) commandDeg = minDeg;
}

}  // namespace

void followTarget(RotatorAngles& command, RotatorAngles target, const RotatorRule& rule) {
  const RotatorLimits& l = rule.limits;
  followAxis(command.azimuthDeg, target.azimuthDeg, rule.stepDeg, l.azimuthMaxDeg, l.azimuthMinDeg);
  followAxis(command.elevationDeg, target.elevationDeg, rule.stepDeg, l.elevationMaxDeg,
             l.elevationMinDeg);
}

RotatorAngles limitedTo(RotatorAngles target, const RotatorLimits& limits) {
  RotatorAngles command = target;
  // Command and target start equal, so the step test cannot fire and only the clamp acts.
  followTarget(command, target, {limits, 0});
  return command;
}

}  // namespace ky
