// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>

#include "tools/predict_options.h"

namespace ky {

// ky_pz-predict passes: the coming passes as AOS, MaxEL and LOS report lines.
// Writes the report to `out` and errors to `err`; returns the process exit
// status.
int runPassesCommand(const PredictOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ky
