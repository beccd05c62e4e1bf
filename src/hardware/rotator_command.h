#pragma once
#include "hardware/hardware_state.h"
#include "station/station_settings.h"

namespace ky {

// Follows the satellite with the rotator command: an angle is commanded again
// only when the satellite has moved strictly more than rotatorStepDeg from the
// last command, and the command is then held inside the azimuth and elevation
// limits (maximum first, then minimum). The limited value is what is kept.
void updateRotatorCommand(RotatorState& rotator, const StationSettings& settings, float azimuthDeg,
                          float elevationDeg);

}  // namespace ky
