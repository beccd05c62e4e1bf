// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "passes/pass_finder.h"
#include "tools/doppler_columns.h"
#include "tools/json_output.h"
#include "tools/output_satellite.h"
#include "tools/predict_options.h"

namespace ky {

// How passes --exact and schedule print a pass: one text line under a
// header, one CSV row under a header line, or one JSON object. The columns:
// (the satellite's name,) AOS, its azimuth, the culmination, its azimuth and
// elevation, LOS, its azimuth, the duration, whether the pass is in progress
// at the start, then in CSV and JSON (the satellite's name for passes
// --exact,) its catalogue number and the orbit model. Times are UTC to the
// second; an AOS or LOS not found within the search (a satellite that never
// sets) is empty, "-" or null. Text columns are aligned by characters, so
// a name with "é" in it keeps the columns after it in line. CSV and JSON end
// with the Doppler columns at AOS and at LOS (aos_downlink_shift_hz, ...,
// los_receive_hz, ...), empty or null where that end was not found.

// Which pass table: passes --exact (the satellite after the columns) or the
// schedule (its name first).
enum class PassTable { Exact, Schedule };

// The header line with its line end, for text and CSV. The schedule's CSV
// has one column more, last: orbit_end_utc.
std::string passHeader(OutputFormat format, PassTable table, const DopplerColumns& doppler);

// One pass as a line with its line end, text or CSV.
std::string passRow(OutputFormat format, PassTable table, const OutputSatellite& satellite, const FoundPass& pass,
                    bool inProgress, const DopplerColumns& doppler);

// The schedule's line (text or CSV) that says where a satellite's orbit
// ends: in text its name, "decayed about" (or "orbit ends at") and the
// instant, and why; in CSV its name, the pass columns empty, and the instant
// under orbit_end_utc.
std::string orbitEndRow(OutputFormat format, const OutputSatellite& satellite, const OrbitEnd& end,
                        const DopplerColumns& doppler);

// One pass as a JSON object.
JsonValue passJson(PassTable table, const OutputSatellite& satellite, const FoundPass& pass, bool inProgress,
                   const DopplerColumns& doppler);

// `text` padded with blanks to `width` characters (UTF-8, a byte that begins
// no character counting as one); negative: left-aligned.
std::string paddedToCharacters(std::string_view text, int width);

}  // namespace ky
