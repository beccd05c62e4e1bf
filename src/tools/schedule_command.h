// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>

#include "tools/predict_options.h"

namespace ky {

// ky_pz-predict schedule: the passes of the satellites named by --satellite
// (each found as the reader finds it), of every set of the element file with
// --all, or of the settings' satellite, over --hours from the start, sorted by
// AOS, in text, CSV or JSON. A satellite not in the file, or one the model
// cannot compute, is named in a line on `err` and in the JSON's failures;
// the status is the data error only when no satellite could be listed.
int runScheduleCommand(const PredictOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ky
