// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SGP4/SDP4 orbit model of the element sets, in the form of the 2006
// revision of Spacetrack Report No. 3 (Vallado, Crawford, Hujsak, Kelso) with
// its improved operation mode: WGS-72 constants, 64-bit arithmetic. SGP4
// serves orbits under 225 minutes, with the simplified drag terms for
// perigees under 220 km; SDP4 (deep_space.h) the longer ones.
//
// initialise() computes everything that depends on the element set alone
// into a Satellite; propagate() reads it and changes nothing, so one
// Satellite may be used from any number of threads at once.
#include <cstdint>

#include "sgp4/deep_space.h"
#include "sgp4/mean_elements.h"
#include "sgp4/vec3d.h"

namespace ky::sgp4 {

enum class Error {
  None,
  EccentricityOutOfRange,           // the element set's eccentricity is not in 0 <= e < 1
  MeanMotionNotPositive,            // the element set's mean motion is not above 0
  MeanEccentricityOutOfRange,       // drag has taken the mean eccentricity out of -0.001 < e < 1
  MeanMotionBelowZero,              // the mean motion has fallen to zero or below
  PerturbedEccentricityOutOfRange,  // the lunar-solar periodics take it out of 0 <= e <= 1
  SemiLatusRectumBelowZero,
  Decayed,           // the satellite is below the Earth's surface
  TimeOutOfRange,    // not finite, or more than a century from the epoch
  NumericalFailure,  // a result that is not a finite number
};

// One line for the status row and standard error, such as
// "SGP4: the satellite has decayed".
const char* messageOf(Error error);

struct Satellite {
  // The epoch: whole days since 1970-01-01 and the fraction of that day.
  std::int64_t epochUnixDay = 0;
  double epochDayFraction = 0;
  std::int64_t revolutionNumber = 0;
  double meanAnomalyAtEpochRad = 0;  // as the element set gives it, 0..2 pi

  // The epoch elements in radians and minutes, as SDP4 reads them too.
  DeepSpaceInput epoch;
  double bstar = 0;

  bool deepSpace = false;
  bool simplifiedDrag = false;  // perigee under 220 km, or deep space: no D2..D4 terms

  // Brouwer's semi-major axis (Earth radii) and the inclination's sine and
  // cosine at the epoch.
  double semiMajorAxisRadii = 0, sinInclination = 0, cosInclination = 0;
  // Drag and the secular gravity terms.
  double c1 = 0, c4 = 0, c5 = 0, d2 = 0, d3 = 0, d4 = 0;
  double eta = 0, delM0 = 0, sinM0 = 0;
  double perigeeDragRate = 0, meanAnomalyDragRate = 0, nodeDragRate = 0;  // omgcof, xmcof, nodecf
  double t2Coefficient = 0, t3Coefficient = 0, t4Coefficient = 0, t5Coefficient = 0;
  // Short-period and long-period coefficients (x1mth2 = 1 - cos^2 i, and so on).
  double con41 = 0, x1mth2 = 0, x7thm1 = 0, xlcof = 0, aycof = 0;

  DeepSpaceTerms deep;

  // The unreduced mean anomaly propagate() gives at the epoch: the count of
  // orbits starts from it.
  double meanAnomalyUnreducedAtEpochRad = 0;
};

struct InitResult {
  Satellite satellite;
  // The element set's own faults, or the model failing at the epoch itself.
  Error error = Error::None;
};

InitResult initialise(const MeanElements& elements);

// A position and velocity, in the frame that the name of its type gives.
struct SatelliteState {
  Vec3d positionKm;
  Vec3d velocityKmS;
  // The mean anomaly of the mean elements at that time, not reduced to one
  // turn: it grows by 2 pi an orbit.
  double meanAnomalyUnreducedRad = 0;
  Error error = Error::None;
};

// In the true-equator, mean-equinox frame of the model (TEME).
using TemeState = SatelliteState;

// A cursor (deep_space.h) only speeds up resonant deep-space sets evaluated
// at many times in a row; the results are the same with it or without.
TemeState propagate(const Satellite& satellite, double minutesSinceEpoch, ResonanceCursor* cursor = nullptr);

// The same state in axes turned by `turnRad` about the z axis, eastward from
// TEME's (by the sidereal angle, the Earth-fixed axes): the node enters the
// orbit's orientation less the turn, which spares a rotation. The velocity is
// still the inertial one, expressed in the turned axes.
TemeState propagateInTurnedAxes(const Satellite& satellite, double minutesSinceEpoch, double turnRad,
                                ResonanceCursor* cursor = nullptr);

}  // namespace ky::sgp4
