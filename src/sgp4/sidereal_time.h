// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace ky::sgp4 {

// Greenwich mean sidereal time of the IAU 1982 model, UT1 taken as UTC, at
// `dayFraction` into the day `unixDay` days after 1970-01-01: the angle that
// turns the model's TEME axes into the Earth-fixed ones (0 to 2 pi), and its
// rate, the Earth's rotation against the mean equinox of date.
struct SiderealTime {
  double angleRad = 0;
  double rateRadPerSec = 0;
};
SiderealTime greenwichMeanSiderealTime(std::int64_t unixDay, double dayFraction);

}  // namespace ky::sgp4
