// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ephemeris/model_choice.h"
#include "radio/doppler.h"

namespace ky {

// The Doppler figure shown with a position of the model that computed it:
// the classic model keeps its own 32-bit figure, SGP4's is exact.
constexpr ShiftFigure shiftFigureOf(ModelChoice modelInUse) {
  return modelInUse == ModelChoice::Classic ? ShiftFigure::Classic : ShiftFigure::Exact;
}

}  // namespace ky
