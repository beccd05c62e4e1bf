// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "passes/pass_finder.h"
#include "tools/doppler_columns.h"
#include "tools/predict_options.h"

namespace ky {

// How passes --exact and schedule print a pass: one text line under a
// header, one CSV row under a header line, or one JSON object. The columns:
// (the satellite's name,) AOS, its azimuth, the culmination, its azimuth and
// elevation, LOS, its azimuth, the duration and whether the pass is in
// progress at the start. Times are UTC to the second; an AOS or LOS not
// found within the search (a satellite that never sets) is empty, "-" or
// null. CSV and JSON end with the Doppler columns at AOS and at LOS
// (aos_downlink_shift_hz, ..., los_receive_hz, ...), empty or null where
// that end of the pass was not found.

// The header line with its line end for text and CSV; "" for JSON.
std::string passHeader(OutputFormat format, bool withName, const DopplerColumns& doppler);

// One pass: a line with its line end, or a JSON object.
std::string passRow(OutputFormat format, bool withName, std::string_view name, const FoundPass& pass,
                    bool inProgress, const DopplerColumns& doppler);

}  // namespace ky
