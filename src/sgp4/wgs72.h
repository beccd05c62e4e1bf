// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cmath>
#include <numbers>

namespace ky::sgp4 {

// The WGS-72 constants the element sets are fitted with. Distances inside the
// engine are in Earth radii and times in minutes; kKe is sqrt(GM) in those
// units.
inline constexpr double kEarthRadiusKm = 6378.135;
inline constexpr double kEarthGMKm3S2 = 398600.8;
inline const double kKe = 60.0 / std::sqrt(kEarthRadiusKm * kEarthRadiusKm * kEarthRadiusKm / kEarthGMKm3S2);
inline const double kMinutesPerTimeUnit = 1.0 / kKe;  // the model's unit of time
inline constexpr double kJ2 = 0.001082616;
inline constexpr double kJ3 = -0.00000253881;
inline constexpr double kJ4 = -0.00000165597;
inline constexpr double kJ3OverJ2 = kJ3 / kJ2;

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kTwoThirds = 2.0 / 3.0;
inline constexpr double kMinutesPerDay = 1440.0;

}  // namespace ky::sgp4
