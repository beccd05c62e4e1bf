#include "hardware/rotator_command.h"

#include <cmath>

namespace ky {

namespace {

void followAxis(float& commandDeg, float targetDeg, float stepDeg, float maxDeg, float minDeg) {
  if (std::fabs(double(targetDeg) - double(commandDeg)) > double(stepDeg)) commandDeg = targetDeg;
  if (commandDeg > maxDeg) commandDeg = maxDeg;
  if (commandDeg < minDeg) commandDeg = minDeg;
}

}  // namespace

void updateRotatorCommand(RotatorState& rotator, const StationSettings& settings, float azimuthDeg,
                          float elevationDeg) {
  followAxis(rotator.azimuthCommandDeg, azimuthDeg, settings.rotatorStepDeg,
             settings.azimuthMaxDeg, settings.azimuthMinDeg);
  followAxis(rotator.elevationCommandDeg, elevationDeg, settings.rotatorStepDeg,
             settings.elevationMaxDeg, settings.elevationMinDeg);
}

}  // namespace ky
