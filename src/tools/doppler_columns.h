// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "radio/frequency_plan.h"
#include "station/station_settings.h"

namespace ky {

// The Doppler columns of a CSV row or JSON object, after the others: the
// shift of each link in whole hertz (downlink_shift_hz, uplink_shift_hz;
// radio/doppler.h says which way each counts), and the radio's dials, Doppler
// corrected, through the converters and calibrated, in whole hertz:
// receive_hz where a downlink is set, transmit_hz where an uplink is. Each
// name may carry a prefix ("aos_" for the shifts at AOS).
struct DopplerColumns {
  FrequencyPlan plan;
  bool receive = false;
  bool transmit = false;
};

DopplerColumns dopplerColumnsOf(const StationSettings& settings);

// The names, each after a comma: ",aos_downlink_shift_hz,aos_uplink_shift_hz".
std::string dopplerColumnNames(const DopplerColumns& columns, std::string_view prefix = {});

// The values at `rangeRateKmS`, each after a comma; for JSON each with its
// key, ',"downlink_shift_hz":-7261'. Without a range rate (no such point)
// each is empty, or null. `out` has room for 200 characters and four
// prefixes; returns the end.
char* writeDopplerValues(char* out, const DopplerColumns& columns, std::optional<double> rangeRateKmS, bool json,
                         std::string_view prefix = {});

// The same, appended to `text`.
void appendDopplerValues(std::string& text, const DopplerColumns& columns, std::optional<double> rangeRateKmS,
                         bool json, std::string_view prefix = {});

}  // namespace ky
