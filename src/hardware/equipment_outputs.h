// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "hardware/doppler_output.h"
#include "hardware/rotator_output.h"
#include "station/station_settings.h"

namespace ky {

// The two outputs of the station equipment, as one output step uses them.
struct EquipmentOutputs {
  RotatorOutput& rotator;
  DopplerOutput& doppler;
};

// One output: the Doppler correction first (what it leaves of the pulse
// request), then the rotator command with that pulse.
void sendOutput(const EquipmentOutputs& outputs, const RotatorState& rotator, DopplerCode pulse,
                const RadioTuning& tuning = {});

// Program exit with the rotator enabled: the resting angles, in the
// rotator's own degrees, are commanded as they stand (no step or limit rule;
// commandRotator) and sent with a Doppler discharge.
void parkRotator(const EquipmentOutputs& outputs, const StationSettings& settings, RotatorState& rotator);

}  // namespace ky
