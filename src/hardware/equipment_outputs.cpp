#include "hardware/equipment_outputs.h"

namespace ky {

void sendOutput(const EquipmentOutputs& outputs, const RotatorState& rotator, DopplerCode pulse,
                const RadioTuning& tuning) {
  outputs.rotator.send(rotator, outputs.doppler.send(pulse, tuning));
}

void parkRotator(const EquipmentOutputs& outputs, float restAzimuthDeg, float restElevationDeg,
                 RotatorState& rotator) {
  rotator.azimuthCommandDeg = restAzimuthDeg;
  rotator.elevationCommandDeg = restElevationDeg;
  sendOutput(outputs, rotator, DopplerCode::Discharge);
}

}  // namespace ky
