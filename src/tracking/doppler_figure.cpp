// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/doppler_figure.h"

#include "ephemeris/shift_figure.h"
#include "radio/doppler.h"
#include "state/program.h"
#include "station/frequency_plan.h"

namespace ky {

float shownDopplerKHz(const Program& program, const LookAngles& angles) {
  return shownShiftKHz(frequencyPlanOf(program.settings), angles.rangeRateKmS,
                       shiftFigureOf(satelliteInForce(program).ephemeris.model()));
}

}  // namespace ky
