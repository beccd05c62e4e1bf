// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>

#include "tools/predict_options.h"

namespace ky {

// ky_pz-predict ephemeris: a table of look angles, one row per step from the
// start, as CSV (the default) or JSON. Writes the table to `out` and errors to `err`; returns the
// process exit status.
int runEphemerisCommand(const PredictOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ky
