// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/orbit_limits.h"

#include <string>

namespace ky {

// Picks the distance band from the period, then judges positions against it; a period of exactly
// 225 minutes already gets the deep-space reach.
OrbitLimits orbitLimitsFor(double periodMinutes, double earthRadiusKm) {
  if (periodMinutes < kDeepSpacePeriodMinutes) return {0.8 * earthRadiusKm, 30 * earthRadiusKm};
  return {0.8 * earthRadiusKm, 100 * earthRadiusKm};
}

std::optional<ModelFault> faultOfDistance(double distanceKm, const OrbitLimits& limits, std::string_view model) {
  if (distanceKm < limits.nearestKm) return ModelFault{std::string(model) + ": the satellite has decayed", true};
  // Negated so that a NaN distance, for which each comparison is false, is also a fault.
  if (!(distanceKm <= limits.farthestKm))
    return ModelFault{std::string(model) + ": the position lies beyond any orbit of the set (decayed?)", false};
  return std::nullopt;
}

}  // namespace ky
