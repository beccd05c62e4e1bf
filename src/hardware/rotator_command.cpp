// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/rotator_command.h"

#include <algorithm>

#include "pointing/rotator_follow.h"

namespace ky {

namespace {

// What the port's converters span: 255 steps for each.
constexpr RotatorLimits kConverterSpan{0, 360, 0, 90};

// Angles in the rotator's degrees as the port's converters take them: as
// they are without a rotator address, else held within the converters' span.
RotatorAngles portAnglesOf(RotatorAngles angles, const StationSettings& settings) {
  // With an address set, an azimuth of 450 becomes 360 and an elevation of 180 becomes 90 for the
  // port.
  if (!hasRotatorAddress(settings)) return angles;
  const RotatorLimits& span = kConverterSpan;
  return {std::clamp(angles.azimuthDeg, span.azimuthMinDeg, span.azimuthMaxDeg),
          std::clamp(angles.elevationDeg, span.elevationMinDeg, span.elevationMaxDeg)};
}

}  // namespace

RotatorRule rotatorRuleOf(const StationSettings& settings) {
  return {{settings.azimuthMinDeg, settings.azimuthMaxDeg, settings.elevationMinDeg,
           settings.elevationMaxDeg},
          settings.rotatorStepDeg};
}

RotatorMotion rotatorMotionOf(const StationSettings& settings) {
  return {settings.beamwidthDeg, settings.azimuthSpeedDegS, settings.elevationSpeedDegS};
}

// The step stays as set and only the limits are narrowed, by clamping the lowest and highest
// corners: limits of 0 to 450 and 0 to 180 become 0 to 360 and 0 to 90. Without a rotator address
// they come back unchanged.
RotatorRule portRuleOf(const StationSettings& settings) {
  RotatorRule rule = rotatorRuleOf(settings);
  const RotatorLimits& l = rule.limits;
  const RotatorAngles lowest = portAnglesOf({l.azimuthMinDeg, l.elevationMinDeg}, settings);
  const RotatorAngles highest = portAnglesOf({l.azimuthMaxDeg, l.elevationMaxDeg}, settings);
  rule.limits = {lowest.azimuthDeg, highest.azimuthDeg, lowest.elevationDeg, highest.elevationDeg};
  return rule;
}

void updateRotatorCommand(RotatorState& rotator, const StationSettings& settings, float azimuthDeg,
                          float elevationDeg) {
  // The last port command goes in and the new one comes out through the same variable, so
  // followTarget() can weigh the target against where the rotator was last sent.
  RotatorAngles command{rotator.azimuthCommandDeg, rotator.elevationCommandDeg};
  followTarget(command, {azimuthDeg, elevationDeg}, portRuleOf(settings));
  rotator.azimuthCommandDeg = command.azimuthDeg;
  rotator.elevationCommandDeg = command.elevationDeg;
}

void steerRotator(RotatorState& rotator, RotatorPlanner& planner, const StationSettings& settings, UtcInstant now,
                  float azimuthDeg, float elevationDeg, const PassLookAhead& lookAhead) {
  updateRotatorCommand(rotator, settings, azimuthDeg, elevationDeg);
  // Without an address there is nothing to plan for, and the link command simply mirrors the
  // port's.
  if (!hasRotatorAddress(settings)) {
    rotator.linkCommand = {rotator.azimuthCommandDeg, rotator.elevationCommandDeg};
    return;
  }
  // The planner gets the rotator's own limits, not the port's narrowed ones, so the link may use
  // travel beyond 360 degrees. It starts from its own last command, which may therefore differ
  // from the port's.
  rotator.linkCommand = planner.follow(rotator.linkCommand, rotatorRuleOf(settings), now, azimuthDeg, elevationDeg,
                                       lookAhead, rotatorMotionOf(settings));
}

// The angles are taken directly, without the step, the station's limits or the planner. With an
// address, an azimuth of 450 goes to the link as 450 and to the port as 360.
void commandRotator(RotatorState& rotator, const StationSettings& settings, RotatorAngles angles) {
  const RotatorAngles port = portAnglesOf(angles, settings);
  rotator.azimuthCommandDeg = port.azimuthDeg;
  rotator.elevationCommandDeg = port.elevationDeg;
  rotator.linkCommand = angles;
}

}  // namespace ky
