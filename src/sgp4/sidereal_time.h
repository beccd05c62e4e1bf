#pragma once
#include <cstdint>

namespace ky::sgp4 {

// Greenwich mean sidereal time of the IAU 1982 model, UT1 taken as UTC, at
// `dayFraction` into the day `unixDay` days after 1970-01-01: the angle that
// turns the model's TEME frame into the Earth-fixed one. 0 to 2 pi.
double greenwichMeanSiderealRad(std::int64_t unixDay, double dayFraction);

// Its rate, rad/s (the Earth's rotation against the mean equinox of date).
double greenwichMeanSiderealRateRadPerSec(std::int64_t unixDay, double dayFraction);

}  // namespace ky::sgp4
