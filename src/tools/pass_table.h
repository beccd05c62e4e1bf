// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "passes/pass_finder.h"
#include "tools/predict_options.h"

namespace ky {

// How passes --exact and schedule print a pass: one text line under a
// header, one CSV row under a header line, or one JSON object. The columns:
// (the satellite's name,) AOS, its azimuth, the culmination, its azimuth and
// elevation, LOS, its azimuth, the duration and whether the pass is in
// progress at the start. Times are UTC to the second; an AOS or LOS not
// found within the search (a satellite that never sets) is empty, "-" or
// null.

// The header line with its line end for text and CSV; "" for JSON. The CSV
// of a table with names (a schedule) has one column more, orbit_end_utc.
std::string passHeader(OutputFormat format, bool withName);

// One pass: a line with its line end, or a JSON object.
std::string passRow(OutputFormat format, bool withName, std::string_view name, const FoundPass& pass,
                    bool inProgress);

// The line of a table with names (text or CSV) that says where a
// satellite's orbit ends: in text the name, "decayed about" (or "orbit ends
// at") and the instant, and why; in CSV the name, the pass columns empty and
// the instant under orbit_end_utc.
std::string orbitEndRow(OutputFormat format, std::string_view name, const OrbitEnd& end);

}  // namespace ky
