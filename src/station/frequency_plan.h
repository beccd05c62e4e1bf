// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "radio/frequency_plan.h"
#include "station/station_settings.h"
#include "station/transmitter_tuning.h"

namespace ky {

// The frequencies and converters the settings hold (values 6, 7, 26 to 28).
FrequencyPlan frequencyPlanOf(const StationSettings& settings);

// The same with the transmitter chosen: its downlink and uplink at the
// operator's place in the passband (or on its beacon) in place of values 6
// and 7; values 6 and 7 as typed without one.
FrequencyPlan frequencyPlanOf(const StationSettings& settings, const TransmitterTuning& tuning);

}  // namespace ky
