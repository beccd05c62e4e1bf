// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "orbit/element_set.h"
#include "orbit/vec3.h"
#include "orbit/station_position.h"

namespace ky {

// Everything derived once from the station position and the element set, so that a
// position evaluation needs only the time-dependent terms. All 32-bit.
struct OrbitModel {
  // Station, Earth-fixed axes.
  Vec3 stationUp;
  Vec3 stationEast;
  Vec3 stationNorth;
  Vec3 stationPosKm;
  Vec3 stationVelKmS;  // z = 0

  // Elements.
  float epochWholeDay = 0;
  float epochDayFraction = 0;
  float raanRad = 0;
  float argPerigeeRad = 0;
  float meanAnomalyRad = 0;
  float eccentricity = 0;
  float meanMotionRadPerDay = 0;
  float epochOrbit = 0;

  // Orbit size and perturbation rates.
  float meanMotionRadPerSec = 0;
  float semiMajorAxisKm = 0;
  float semiMinorAxisKm = 0;
  float sinInclination = 0;
  float cosInclination = 0;
  float nodeRateRadPerDay = 0;
  float perigeeRateRadPerDay = 0;
  float dragCoefficientPerDay = 0;

  // Earth rotation.
  float earthRotationRadPerDay = 0;
  float earthRotationRadPerSec = 0;
  float greenwichAngleAtEpochRad = 0;  // not reduced to one turn
};

// Throws OrbitFailure
// when a step divides by zero, overflows the 32-bit range or is invalid
// (mean motion 0, eccentricity above 1, ...).
OrbitModel computeOrbitModel(const StationPosition& station, const ElementSet& elements);

}  // namespace ky
