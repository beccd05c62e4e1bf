// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "orbit/utc_instant.h"

namespace ky {

// Where the satellite stands at one instant of a look-ahead: azimuth
// 0..360 from north through east, elevation above the horizon.
struct SkySample {
  UtcInstant instant;
  float azimuthDeg = 0;
  float elevationDeg = 0;
};

// The samples of one pass, in time order, from its AOS (or from the moment
// looked from, when the satellite is already up) to its LOS.
using PassSamples = std::vector<SkySample>;

}  // namespace ky
