// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ephemeris/model_choice.h"
#include "passes/schedule.h"
#include "station/station_settings.h"

namespace ky {

// The orbit model the settings choose (value 22: "SGP4", or the classic one).
inline ModelChoice modelChoiceIn(const StationSettings& settings) { return modelChoiceOf(settings.orbitModel); }

// That model, for the settings' station, as the pass finders take it: the
// one place that chooses the model passes are found with.
ModelFor modelInUseFor(const StationSettings& settings);

}  // namespace ky
