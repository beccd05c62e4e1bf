#include "tracking/equipment_position.h"

#include "orbit/instant_look_angles.h"
#include "state/program.h"

namespace ky {

LookAngles equipmentPosition(const Program& program, UtcInstant instant) {
  return classicLookAnglesAt(satelliteInForce(program).model, instant, float(program.settings.downlinkMHz),
                             float(program.settings.uplinkMHz));
}

}  // namespace ky
