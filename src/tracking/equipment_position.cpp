#include "tracking/equipment_position.h"

#include "state/program.h"

namespace ky {

ModelLook equipmentPosition(const Program& program, UtcInstant instant) {
  return satelliteInForce(program).ephemeris.at(instant, program.settings.downlinkMHz, program.settings.uplinkMHz);
}

}  // namespace ky
