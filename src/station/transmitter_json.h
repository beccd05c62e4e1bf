// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>
#include <vector>

#include "result/result.h"
#include "station/transmitter.h"

namespace ky {

// The transmitters of a text in the form the SatNOGS database's API gives
// (/api/transmitters/?format=json): a JSON array of objects with uuid,
// description, alive, type, uplink_low, uplink_high, downlink_low,
// downlink_high (hertz, null where absent), mode, uplink_mode, invert, baud,
// norad_cat_id and status; other keys are ignored, and a key left out reads
// as null (an operator's own entry needs no more than its uuid). Refused,
// with the line and column (counted in characters, from 1) where the fault
// is: text that is not JSON, JSON that is not an array, an entry that is not
// an object or has no uuid, a value of the wrong kind (a frequency that is
// not a number of hertz from 0 to 3 THz), a low edge above its high edge:
//   "line 12, column 21: downlink_low above downlink_high".
// A lone high edge is taken as the single frequency. An entry repeated with
// the same uuid replaces the earlier one.
Result<std::vector<Transmitter>> parseTransmitters(std::string_view text);

// `own` laid over `base`: an entry of `own` with the uuid of one in `base`
// takes its place there, one with a new uuid is added at the end.
std::vector<Transmitter> mergedTransmitters(std::vector<Transmitter> base, const std::vector<Transmitter>& own);

}  // namespace ky
