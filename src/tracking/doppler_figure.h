// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "orbit/look_angles.h"
#include "state/loaded_satellite.h"
#include "radio/frequency_plan.h"

namespace ky {

// The Doppler shift shown for a position of `satellite`, kHz: the total of
// uplink and downlink at the plan's frequencies, by the figure of the
// model that computed it (the classic model's own 32-bit one). The port's
// Doppler pulses follow it.
float shownDopplerKHz(const FrequencyPlan& plan, const LoadedSatellite& satellite, const LookAngles& angles);

}  // namespace ky
