// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// The 32-bit constants of the orbit engine. Every conversion between degrees
// and radians uses the float nearest to pi, which is part of the results.
inline constexpr float kPi = 3.14159274f;
inline constexpr float kEarthRadiusKm = 6378.14f;
inline constexpr float kEarthFlattening = 0.0033528134f;
inline constexpr float kEarthGM = 398600.0f;  // km^3/s^2
inline constexpr float kEarthJ2 = 0.00108263f;
inline constexpr float kTropicalYearDays = 365.2422f;
inline constexpr float kReferenceYear = 1990;
inline constexpr float kGreenwichAngleRefDeg = 99.4033f;
inline constexpr double kSecondsPerDay = 86400.0;  // a 64-bit divisor
inline constexpr float kOneThird = 1.0f / 3.0f;
inline constexpr float kKeplerTolerance = 1e-5f;

// Newton passes after which the eccentric anomaly is taken as it stands.
// Started from the mean anomaly, the 32-bit iteration needs at most 8 passes
// up to e = 0.97; above that, mean anomalies near perigee overshoot and a few
// wander for a thousand passes or for ever (e = 0.9784775, M = 0.1394867 does
// not settle). The bound lies far above every pass count that settles below
// e = 0.98 and costs a fraction of a millisecond when it is reached.
inline constexpr int kKeplerPassLimit = 10000;

}  // namespace ky
