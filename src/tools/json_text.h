// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "ephemeris/model_choice.h"
#include "orbit/named_element_set.h"
#include "orbit/utc_instant.h"
#include "station/station_settings.h"
#include "tools/json_output.h"

namespace ky {

// Pieces the commands' outputs share.

// A number with `decimals` digits after the point ("-0.00" printed as "0.00").
std::string decimalText(double value, int decimals);

// "YYYY-MM-DDThh:mm:ssZ" of an instant, rounded to the nearest second:
// every instant the command line prints to the second (an epoch, an AOS)
// is printed by this.
std::string utcSecondText(UtcInstant instant);

// {"latitude_deg":...,"longitude_deg":...,"height_m":...}
JsonValue stationJson(const StationSettings& settings);

// Adds "element_epoch_utc" and "element_age_days" of a set at `at` to
// `object`, its epoch as the model `choice` computes it with reads it (null
// for the sun).
void addElementEpoch(JsonValue& object, const NamedElementSet& set, UtcInstant at, ModelChoice choice);

}  // namespace ky
