// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>

#include "tools/predict_options.h"

namespace ky {

// ky_pz-predict passes --exact: the coming passes, one line each (text, CSV
// or JSON), AOS, culmination and LOS to the second, the one in progress at
// the start first. --count passes (5 by default) within --max-days; fewer is
// status 1 with a line on `err` that says what was found.
int runExactPassesCommand(const PredictOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ky
