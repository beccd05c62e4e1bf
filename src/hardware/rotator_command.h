// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "hardware/hardware_state.h"
#include "orbit/utc_instant.h"
#include "pointing/pass_look_ahead.h"
#include "pointing/rotator_follow.h"
#include "pointing/rotator_planner.h"
#include "station/station_settings.h"

namespace ky {

// The rotator's limits (in its own degrees) and least step as the settings
// hold them.
RotatorRule rotatorRuleOf(const StationSettings& settings);

// The antenna's beamwidth and the rotator's speeds as the settings hold
// them, by which each pass's way is chosen.
RotatorMotion rotatorMotionOf(const StationSettings& settings);

// The rule of the port's converters: the settings' limits and step; with a
// rotator address, whose limits are the rotator's own degrees, the limits
// held within the converters' 0..360 and 0..90.
RotatorRule portRuleOf(const StationSettings& settings);

// Follows the satellite with the port's command: an angle is commanded again
// only when the satellite has moved strictly more than rotatorStepDeg from
// the last command, and the command is then held inside the azimuth and
// elevation limits (maximum first, then minimum). The limited value is what
// is kept. The satellite's angles are taken as they are (0..360, 0..90).
// The link's command is left as it is.
void updateRotatorCommand(RotatorState& rotator, const StationSettings& settings, float azimuthDeg,
                          float elevationDeg);

// One tracking pass at `now`, the satellite at azimuthDeg/elevationDeg: the
// port's command as updateRotatorCommand moves it; the link's, with a
// rotator address, by the planner in the rotator's own degrees (each pass
// planned once with the look-ahead and the rotator's motion, the rotator
// waiting at the next AOS between passes), else the port's.
void steerRotator(RotatorState& rotator, RotatorPlanner& planner, const StationSettings& settings, UtcInstant now,
                  float azimuthDeg, float elevationDeg, const PassLookAhead& lookAhead);

// Angles given in the rotator's own degrees, as the rotator test page takes
// them or the resting position is kept, commanded as they stand (no step or
// limit rule): the link takes them as they are; the port's converters too,
// but with a rotator address held within their 0..360 and 0..90.
void commandRotator(RotatorState& rotator, const StationSettings& settings, RotatorAngles angles);

}  // namespace ky
