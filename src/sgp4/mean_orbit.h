// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first half of a propagation: the mean elements at a time, with the
// secular gravity, drag and deep-space terms applied (and the lunar-solar
// periodics for a deep-space set), before the long- and short-period
// corrections and Kepler's equation. propagate() goes on from it; the
// orbit's reach (orbit_reach.h) is judged from it alone.
#include "sgp4/deep_space.h"
#include "sgp4/satellite.h"

namespace ky::sgp4 {

// Only `error` has a default: a good result sets every other field on the
// way (the propagation's hot path zeroes nothing); with an error they mean
// nothing.
struct MeanOrbit {
  Error error = Error::None;
  double meanEccentricity;     // em, before it is held at 1e-6 and before the lunar-solar periodics
  double axisRadii;            // am, with drag
  double meanMotionRadPerMin;  // nm, of that axis
  double tempL;                // the drag terms of the mean longitude, times n0
  PeriodicState p;             // eccentricity, inclination, node, perigee, mean anomaly
  double meanAnomalyUnreducedRad;
  // The coefficients of the inclination in force (the epoch's, or the
  // periodics' for a deep-space set).
  double sinI, cosI, aycof, xlcof, con41, x1mth2, x7thm1;
};

MeanOrbit meanOrbitAt(const Satellite& satellite, double minutesSinceEpoch, ResonanceCursor* cursor);

}  // namespace ky::sgp4
