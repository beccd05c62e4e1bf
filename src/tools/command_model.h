// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ephemeris/model_choice.h"
#include "passes/schedule.h"
#include "tools/predict_options.h"

namespace ky {

// The orbit model the commands compute with: --model, else the settings'.
ModelChoice commandModelChoice(const PredictOptions& options);

// That model for the station of the options, as the pass finders take it.
ModelFor commandModel(const PredictOptions& options);

// The start of the options as an instant.
UtcInstant startInstant(const PredictOptions& options);

}  // namespace ky
