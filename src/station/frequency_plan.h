// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "radio/frequency_plan.h"
#include "station/station_settings.h"

namespace ky {

// The frequencies and converters the settings hold (values 6, 7, 26 to 28).
FrequencyPlan frequencyPlanOf(const StationSettings& settings);

}  // namespace ky
