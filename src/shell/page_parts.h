// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "screens/hardware_tests.h"
#include "screens/pass_search.h"
#include "screens/schedule_page.h"
#include "screens/transmitter_page.h"
#include "state/program.h"
#include "tracking/tracking_parts.h"

namespace ky {

// The views of the run state the shell hands to the pages that work on more
// than the platform and the settings; each names only what its page may
// read or change. Tracking and the search are reached only from a main
// screen that loaded a satellite (std::bad_optional_access otherwise).

inline TrackingParts trackingParts(Program& program) {
  return {program.platform,  program.settings,    satelliteInForce(program), program.clockNow,
          program.tracking,  program.passWatch,   program.trackPoints,       program.rotator,
          program.doppler,   program.radio,       program.equipment,         program.tuning,
          program.satellites, program.transmitters};
}

// The transmitter page for the satellite in force (the sun has none).
inline TransmitterPageParts transmitterPageParts(Program& program) {
  TransmitterPageParts parts{program.platform, program.settings, program.satellites, program.transmitters, 0, {}};
  if (program.satellite) {
    parts.catalogueNumber = satelliteCatalogueNumber(*program.satellite);
    parts.satelliteName =
        program.satellite->elements.name.empty() ? program.settings.satelliteName : program.satellite->elements.name;
  }
  return parts;
}

inline PassSearchParts passSearchParts(Program& program) {
  return {program.platform, program.settings,    satelliteInForce(program),
          program.clockNow, program.trackPoints, program.doppler};
}

inline HardwareTestParts hardwareTestParts(Program& program) {
  return {program.platform, program.settings, program.rotator, program.doppler, program.equipment};
}

inline ScheduleParts scheduleParts(Program& program) {
  return {program.platform, program.settings, program.scheduleMinElevationDeg, program.scheduleHours};
}

}  // namespace ky
