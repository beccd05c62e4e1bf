// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "ephemeris/model_choice.h"
#include "orbit/named_element_set.h"
#include "orbit/utc_instant.h"
#include "station/station_settings.h"

namespace ky {

// Pieces of the JSON the commands print.

// A string in double quotes, with quotes, backslashes and control
// characters escaped; bytes above 127 pass as they are.
std::string jsonString(std::string_view text);

// A number with `decimals` digits after the point ("-0.00" printed as "0.00").
std::string jsonNumber(double value, int decimals);

// "YYYY-MM-DDThh:mm:ssZ" of an instant, rounded to the nearest second.
std::string utcSecondText(UtcInstant instant);

// "\"station\":{...}": latitude, longitude and height.
std::string jsonStation(const StationSettings& settings);

// "\"element_epoch_utc\":...,\"element_age_days\":..." of a set at `at`,
// its epoch as the model `choice` computes it with reads it (null for the
// sun).
std::string jsonElementEpoch(const NamedElementSet& set, UtcInstant at, ModelChoice choice);

}  // namespace ky
