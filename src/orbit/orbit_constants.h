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
inline constexpr float kLightSpeedKmPerMs = 299.792f;

// Newton passes after which the eccentric anomaly is taken as it stands.
// No eccentricity below 0.98 needs more than a dozen; near 1 the 32-bit
// iteration can circle for ever, and the bound keeps the program running.
inline constexpr int kKeplerPassLimit = 64;

}  // namespace ky
