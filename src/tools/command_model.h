// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ephemeris/ephemeris.h"
#include "ephemeris/model_choice.h"
#include "orbit/named_element_set.h"
#include "passes/schedule.h"
#include "result/result.h"
#include "tools/predict_options.h"

namespace ky {

// The orbit model the commands compute with: --model, else the settings'.
ModelChoice commandModelChoice(const PredictOptions& options);

// That model for the station of the options, as the pass finders take it.
ModelFor commandModel(const PredictOptions& options);

// The model of one set for the station of the options, or why the set
// cannot be computed (the model refuses it, or the classic model's set-up
// fails on it): the failure's line as the model says it.
Result<Ephemeris> commandEphemeris(const PredictOptions& options, const NamedElementSet& set);

// The start of the options as an instant.
UtcInstant startInstant(const PredictOptions& options);

}  // namespace ky
