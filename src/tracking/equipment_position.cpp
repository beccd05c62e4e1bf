// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/equipment_position.h"

#include "state/program.h"

namespace ky {

ModelLook equipmentPosition(const Program& program, UtcInstant instant, EphemerisCursor* cursor) {
  return satelliteInForce(program).ephemeris.at(instant, program.settings.downlinkMHz, program.settings.uplinkMHz,
                                                cursor);
}

PassLookAhead equipmentLookAhead(const Program& program) {
  return [&satellite = satelliteInForce(program)](UtcInstant from) {
    return lookAheadOf(satellite.ephemeris, satellite.elements)(from);
  };
}

}  // namespace ky
