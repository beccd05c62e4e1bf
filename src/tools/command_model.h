#pragma once
#include "passes/schedule.h"
#include "tools/predict_options.h"

namespace ky {

// The orbit model the commands that find passes compute with, for the
// station of the options: the classic one.
ModelFor commandModel(const PredictOptions& options);

// The start of the options as an instant.
UtcInstant startInstant(const PredictOptions& options);

}  // namespace ky
