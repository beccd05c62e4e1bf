// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How near the centre and how far out the satellite may be around a time,
// judged from the mean elements alone (mean_orbit.h), a few times cheaper
// than a propagation: between the nearest and the farthest distance lies
// every position the model gives within the orbit around that time, the
// long- and short-period terms and the periodic drag term included. A
// search for the time a set fails (decays, say) looks closely only where
// these come near a limit.
#include "sgp4/deep_space.h"
#include "sgp4/satellite.h"

namespace ky::sgp4 {

struct OrbitReach {
  Error error = Error::None;  // the mean elements themselves fail at this time
  double nearestRadii = 0, farthestRadii = 0;  // from the Earth's centre, in Earth radii
  // The mean eccentricity over the orbit, the periodic drag term's swing
  // included: the model fails when it leaves -0.001 to 1.
  double lowestMeanEccentricity = 0, highestMeanEccentricity = 0;
};

OrbitReach orbitReachAt(const Satellite& satellite, double minutesSinceEpoch, ResonanceCursor* cursor = nullptr);

}  // namespace ky::sgp4
