// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/equipment_position.h"

namespace ky {

// Takes position and look-ahead from the satellite's own ephemeris, so both rest on one model.
ModelLook equipmentPosition(const LoadedSatellite& satellite, UtcInstant instant, EphemerisCursor* cursor) {
  return satellite.ephemeris.at(instant, cursor);
}

PassLookAhead equipmentLookAhead(const LoadedSatellite& satellite) {
  // Each call of the returned function builds the look-ahead anew.
  return [&satellite](UtcInstant from) { return lookAheadOf(satellite.ephemeris, satellite.elements)(from); };
}

}  // namespace ky
