#pragma once
#include "hardware/hardware_state.h"
#include "pointing/rotator_follow.h"
#include "station/station_settings.h"

namespace ky {

// The rotator's limits (in its own degrees) and least step as the settings
// hold them.
RotatorRule rotatorRuleOf(const StationSettings& settings);

// Follows the satellite with the rotator command: an angle is commanded again
// only when the satellite has moved strictly more than rotatorStepDeg from
// the last command, and the command is then held inside the azimuth and
// elevation limits (maximum first, then minimum). The limited value is what
// is kept. The satellite's angles are taken as they are (0..360, 0..90).
void updateRotatorCommand(RotatorState& rotator, const StationSettings& settings, float azimuthDeg,
                          float elevationDeg);

}  // namespace ky
