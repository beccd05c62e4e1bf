// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/equipment_outputs.h"

#include "hardware/rotator_command.h"

namespace ky {

// Sends Doppler and rotator output as one step; the nested call makes the Doppler side run first,
// since its return value is the rotator's argument.
void sendOutput(const EquipmentOutputs& outputs, const RotatorState& rotator, DopplerCode pulse,
                const RadioTuning& tuning) {
  outputs.rotator.send(rotator, outputs.doppler.send(pulse, tuning));
}

void parkRotator(const EquipmentOutputs& outputs, const StationSettings& settings, RotatorState& rotator) {
  // Must precede the output, which sends the rotator state written here.
  commandRotator(rotator, settings, {settings.restAzimuthDeg, settings.restElevationDeg});
  sendOutput(outputs, rotator, DopplerCode::Discharge);
}

}  // namespace ky
