// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "radio/frequency_plan.h"
#include "station/station_settings.h"
#include "orbit/named_element_set.h"
#include "tools/json_output.h"
#include "tools/predict_options.h"

namespace ky {

// The Doppler columns of a CSV row or JSON object, after the others: the
// shift of each link in whole hertz (downlink_shift_hz, uplink_shift_hz;
// radio/doppler.h says which way each counts), and the radio's dials, Doppler
// corrected, through the converters and calibrated, in whole hertz:
// receive_hz where a downlink is set, transmit_hz where an uplink is. Each
// name may carry a prefix ("aos_" for the shifts at AOS; "max_" at the
// culmination).
struct DopplerColumns {
  FrequencyPlan plan;
  bool receive = false;
  bool transmit = false;
};

DopplerColumns dopplerColumnsOf(const StationSettings& settings);

// The columns of a command: the settings' frequencies; with --transmitter
// (options.transmitter found), receive_hz and transmit_hz also where that
// transmitter has a downlink and an uplink, so that every row has the same
// columns.
DopplerColumns dopplerColumnsOf(const PredictOptions& options);

// The same columns for the rows of `set`: the plan of --transmitter at
// --passband-place (its centre by default) for the satellite it belongs to
// (by catalogue number), the settings' for every other.
DopplerColumns dopplerColumnsFor(const PredictOptions& options, const NamedElementSet& set);

// The names, each after a comma: ",aos_downlink_shift_hz,aos_uplink_shift_hz".
std::string dopplerColumnNames(const DopplerColumns& columns, std::string_view prefix = {});

// The values at `rangeRateKmS`, each after a comma, in the names' order;
// without a range rate (no such point) each is empty.
void appendDopplerValues(std::string& text, const DopplerColumns& columns, std::optional<double> rangeRateKmS);

// The same as keys of `object`, null without a range rate; a key already
// there keeps its place and takes the new value.
void setDopplerValues(JsonValue& object, const DopplerColumns& columns, std::optional<double> rangeRateKmS,
                      std::string_view prefix = {});

}  // namespace ky
