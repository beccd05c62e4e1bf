// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/doppler_figure.h"

#include "ephemeris/shift_figure.h"
#include "radio/doppler.h"
#include "station/frequency_plan.h"

namespace ky {

// Combines the look angles' range rate with the figure chosen for the satellite's orbit model into
// one shift in kHz.
float shownDopplerKHz(const FrequencyPlan& plan, const LoadedSatellite& satellite, const LookAngles& angles) {
  return shownShiftKHz(plan, angles.rangeRateKmS, shiftFigureOf(satellite.ephemeris.model()));
}

}  // namespace ky
