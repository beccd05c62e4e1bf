// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>

#include "tools/predict_options.h"

namespace ky {

// ky_pz-predict schedule: the passes of the satellites named by --satellite
// (each found as the reader finds it), of every set of the element file with
// --all, or of the settings' satellite, over --hours from the start, sorted by
// AOS, in text, CSV or JSON. A set the model cannot compute is named in one
// line on `err`; status 2 only when no set could be computed.
int runScheduleCommand(const PredictOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ky
