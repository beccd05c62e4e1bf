#include "hardware/rotator_command.h"

#include "pointing/rotator_follow.h"

namespace ky {

RotatorRule rotatorRuleOf(const StationSettings& settings) {
  return {{settings.azimuthMinDeg, settings.azimuthMaxDeg, settings.elevationMinDeg,
           settings.elevationMaxDeg},
          settings.rotatorStepDeg};
}

void updateRotatorCommand(RotatorState& rotator, const StationSettings& settings, float azimuthDeg,
                          float elevationDeg) {
  RotatorAngles command{rotator.azimuthCommandDeg, rotator.elevationCommandDeg};
  followTarget(command, {azimuthDeg, elevationDeg}, rotatorRuleOf(settings));
  rotator = {command.azimuthDeg, command.elevationDeg};
}

}  // namespace ky
