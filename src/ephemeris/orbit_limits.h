// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a satellite of a set can be at all. A near-earth set (a period under
// 225 minutes) stays within 0.8 to 30 Earth radii of the Earth's centre, a
// deep-space set within 100; a position beyond is none of the satellite's:
// the models give such states for sets long decayed (thousands of km up
// again for a low orbit, or millions of km out). With either model such a
// position fails the set as a decay does; so does the classic model's
// position below the ground.
#include <optional>
#include <string_view>

#include "ephemeris/failure_scan.h"

namespace ky {

inline constexpr double kDeepSpacePeriodMinutes = 225;

struct OrbitLimits {
  double nearestKm = 0, farthestKm = 0;
};

OrbitLimits orbitLimitsFor(double periodMinutes, double earthRadiusKm);

inline bool withinLimits(double distanceKm, const OrbitLimits& limits) {
  return distanceKm >= limits.nearestKm && distanceKm <= limits.farthestKm;
}

// The fault of a position `distanceKm` from the centre, or none within the
// limits. `model` names the model in the message ("SGP4").
std::optional<ModelFault> faultOfDistance(double distanceKm, const OrbitLimits& limits, std::string_view model);

}  // namespace ky
