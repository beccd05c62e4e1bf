#pragma once
#include "passes/schedule.h"
#include "station/station_settings.h"

namespace ky {

// The orbit model the program finds passes with, for the settings' station:
// the one place that chooses it (the classic model today).
ModelFor modelInUseFor(const StationSettings& settings);

}  // namespace ky
