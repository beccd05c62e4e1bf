// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "sgp4/long_period.h"
#include "sgp4/mean_orbit.h"
#include "sgp4/satellite.h"
#include "sgp4/sine_cosine.h"
#include "sgp4/wgs72.h"

namespace ky::sgp4 {

namespace {

// A century of minutes: beyond it an element set means nothing, and the
// resonance integration of a deep-space set would take long.
constexpr double kLongestMinutes = 36525.0 * kMinutesPerDay;
// Running out of passes is not an error: the last sine and cosine are used as they stand.
constexpr int kKeplerPassLimit = 10;
constexpr double kKeplerTolerance = 1.0e-12;
constexpr double kKeplerLargestStep = 0.95;
constexpr double kSmallestEccentricity = 1.0e-6;

bool finite(const Vec3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The positions and velocities of a failed state are the type's default zeros, so a half-computed
// result doesn't leave with an error.
TemeState failed(Error error) {
  TemeState out;
  out.error = error;
  return out;
}

// Inlined into the propagation, which it begins.
[[gnu::always_inline]] inline Error meanOrbitOf(const Satellite& s, double t, ResonanceCursor* cursor, MeanOrbit& mean) {
  // Written as a negated <= so that a NaN time, which fails every comparison, is turned away along
  // with times over 52,596,000 minutes either way.
  if (!(std::fabs(t) <= kLongestMinutes)) return mean.error = Error::TimeOutOfRange;
  const DeepSpaceInput& ep = s.epoch;
  const double n0 = ep.meanMotionRadPerMin;

  // Secular gravity and atmospheric drag.
  const double meanAnomalyDf = ep.meanAnomalyRad + ep.meanAnomalyDot * t;
  const double argPerigeeDf = ep.argPerigeeRad + ep.argPerigeeDot * t;
  const double t2 = t * t;
  MeanState m;
  m.raanRad = ep.raanRad + ep.nodeDot * t + s.nodeDragRate * t2;
  m.argPerigeeRad = argPerigeeDf;
  m.meanAnomalyRad = meanAnomalyDf;
  double tempA = 1.0 - s.c1 * t;
  double tempE = s.bstar * s.c4 * t;
  double tempL = s.t2Coefficient * t2;
  // The block is skipped as a whole for simplified drag, leaving tempA linear in time and perigee
  // and anomaly without a drag shift.
  if (!s.simplifiedDrag) {
    const double perigeeDrag = s.perigeeDragRate * t;
    const SineCosine df = sineCosine(meanAnomalyDf);
    const double root = 1.0 + s.eta * df.cos;
    const double meanAnomalyDrag = s.meanAnomalyDragRate * (root * root * root - s.delM0);
    const double change = perigeeDrag + meanAnomalyDrag;
    // The shift is added to the anomaly and taken from the perigee, so their sum stays put: a
    // change of 0.002 rad gives +0.002 and -0.002, and the mean longitude does not move.
    m.meanAnomalyRad = meanAnomalyDf + change;
    m.argPerigeeRad = argPerigeeDf - change;
    const double t3 = t2 * t, t4 = t3 * t;
    tempA = tempA - s.d2 * t2 - s.d3 * t3 - s.d4 * t4;
    // The sine of the shifted anomaly comes from df by angle addition; a change of 0.01 rad or
    // more falls back to the library inside sineCosineOfSmall().
    tempE = tempE + s.bstar * s.c5 * (sumOf(df, sineCosineOfSmall(change)).sin - s.sinM0);
    tempL = tempL + s.t3Coefficient * t3 + t4 * (s.t4Coefficient + t * s.t5Coefficient);
  }
  m.meanMotionRadPerMin = n0;
  m.eccentricity = ep.eccentricity;
  m.inclinationRad = ep.inclinationRad;
  m.meanAnomalyUnreducedRad = m.meanAnomalyRad;
  if (s.deepSpace) applyDeepSpaceSecular(s.deep, ep, t, m, cursor);

  // Must come before the power below: a zero mean motion would divide by zero and a negative one
  // would give NaN.
  if (m.meanMotionRadPerMin <= 0.0) return mean.error = Error::MeanMotionBelowZero;
  // Without the deep-space terms the mean motion is the epoch's, and so is
  // the axis before drag.
  const double axis = s.deepSpace ? std::pow(kKe / m.meanMotionRadPerMin, kTwoThirds) : s.semiMajorAxisRadii;
  // Drag scales the axis by the square of tempA, and the mean motion then follows from the new
  // axis by Kepler's third law.
  const double am = axis * tempA * tempA;
  const double nm = kKe / (am * std::sqrt(am));
  double em = m.eccentricity - tempE;
  if (em >= 1.0 || em < -0.001) return mean.error = Error::MeanEccentricityOutOfRange;
  // Stored before the floor is applied, because orbitReachAt() measures its swing from the raw
  // value. An em of -0.0005 passes the test above, is stored as -0.0005, and goes on as 1e-6.
  mean.meanEccentricity = em;
  if (em < kSmallestEccentricity) em = kSmallestEccentricity;
  m.meanAnomalyRad += n0 * tempL;
  // The same drag term goes into the unreduced anomaly, which skips the reductions below so that
  // whole orbits can be counted from it.
  mean.meanAnomalyUnreducedRad = m.meanAnomalyUnreducedRad + n0 * tempL;
  mean.axisRadii = am;
  mean.meanMotionRadPerMin = nm;
  mean.tempL = tempL;
  // Reduced to one turn through the mean longitude, as the model has it.
  const double longitude = std::fmod(m.meanAnomalyRad + m.argPerigeeRad + m.raanRad, kTwoPi);
  const double node = std::fmod(m.raanRad, kTwoPi);
  const double argPerigee = std::fmod(m.argPerigeeRad, kTwoPi);
  PeriodicState& p = mean.p;
  // fmod keeps the sign of its argument, so these angles may be negative: longitude 1.0, perigee
  // 4.0 and node 0.5 give an anomaly of -3.5.
  p = {em, m.inclinationRad, node, argPerigee, std::fmod(longitude - argPerigee - node, kTwoPi)};

  mean.sinI = s.sinInclination;
  mean.cosI = s.cosInclination;
  mean.aycof = s.aycof;
  mean.xlcof = s.xlcof;
  mean.con41 = s.con41;
  mean.x1mth2 = s.x1mth2;
  mean.x7thm1 = s.x7thm1;
  if (s.deepSpace) {
    applyDeepSpacePeriodics(s.deep, t, p);
    // A negative inclination describes the same orbit as its positive value with the node half a
    // turn on and the perigee half a turn back. This has to precede the sine and cosine taken
    // below.
    if (p.inclinationRad < 0.0) {
      p.inclinationRad = -p.inclinationRad;
      p.raanRad += kPi;
      p.argPerigeeRad -= kPi;
    }
    if (p.eccentricity < 0.0 || p.eccentricity > 1.0) return mean.error = Error::PerturbedEccentricityOutOfRange;
    // The periodics have moved the inclination, so the epoch's coefficients copied above no longer
    // fit and are worked out again.
    const SineCosine i = sineCosine(p.inclinationRad);
    mean.sinI = i.sin;
    mean.cosI = i.cos;
    mean.aycof = -0.5 * kJ3OverJ2 * mean.sinI;
    mean.xlcof = longPeriodCoefficient(mean.sinI, mean.cosI);
    const double cos2 = mean.cosI * mean.cosI;
    mean.con41 = 3.0 * cos2 - 1.0;
    mean.x1mth2 = 1.0 - cos2;
    mean.x7thm1 = 7.0 * cos2 - 1.0;
  }
  return mean.error = Error::None;
}

}  // namespace

MeanOrbit meanOrbitAt(const Satellite& s, double t, ResonanceCursor* cursor) {
  // The braces zero the fields, since an early error leaves some unset and the whole struct is
  // still returned.
  MeanOrbit mean{};
  meanOrbitOf(s, t, cursor, mean);
  return mean;
}

TemeState propagateInTurnedAxes(const Satellite& s, double t, double turnRad, ResonanceCursor* cursor) {
  // Apart from `error`, the fields hold nothing until meanOrbitOf() succeeds, so none may be read
  // before the test below.
  MeanOrbit mean;
  if (const Error error = meanOrbitOf(s, t, cursor, mean); error != Error::None) return failed(error);
  const double am = mean.axisRadii, nm = mean.meanMotionRadPerMin;
  const PeriodicState& p = mean.p;
  const double sinI = mean.sinI, cosI = mean.cosI;
  const double aycof = mean.aycof, xlcof = mean.xlcof, con41 = mean.con41, x1mth2 = mean.x1mth2,
               x7thm1 = mean.x7thm1;
  TemeState out;
  out.meanAnomalyUnreducedRad = mean.meanAnomalyUnreducedRad;

  // Long-period periodics, in the components of the eccentricity vector.
  const double axn = p.eccentricity * std::cos(p.argPerigeeRad);
  // `temp` is reused: here one over the semi-latus rectum before the long-period terms, later a
  // factor of the true position, then one over pl.
  double temp = 1.0 / (am * (1.0 - p.eccentricity * p.eccentricity));
  const double ayn = p.eccentricity * std::sin(p.argPerigeeRad) + temp * aycof;
  const double xl = p.meanAnomalyRad + p.argPerigeeRad + p.raanRad + temp * xlcof * axn;

  // Kepler's equation for the eccentric longitude, Newton's steps held below
  // 0.95 rad.
  const double u = std::fmod(xl - p.raanRad, kTwoPi);
  // After a small step the sine and cosine follow by angle addition.
  double eo1 = u, step = 9999.9;
  SineCosine e = sineCosine(eo1), next = e;
  for (int pass = 1; std::fabs(step) >= kKeplerTolerance && pass <= kKeplerPassLimit; ++pass) {
    // e belongs to eo1 before this pass's step, so after the loop it trails eo1 by the last step,
    // under 1e-12 once converged.
    e = next;
    step = 1.0 - e.cos * axn - e.sin * ayn;
    // The residual of Kepler's equation over its derivative, which the line above left in `step`.
    step = (u - ayn * e.cos + axn * e.sin - eo1) / step;
    if (std::fabs(step) >= kKeplerLargestStep) step = step > 0.0 ? kKeplerLargestStep : -kKeplerLargestStep;
    eo1 += step;
    next = std::fabs(step) < 0.01 ? sumOf(e, sineCosineOfSmall(step)) : sineCosine(eo1);
  }
  const double sinEo1 = e.sin, cosEo1 = e.cos;

  // Short-period periodics.
  const double eCosE = axn * cosEo1 + ayn * sinEo1;
  const double eSinE = axn * sinEo1 - ayn * cosEo1;
  const double el2 = axn * axn + ayn * ayn;
  const double pl = am * (1.0 - el2);
  // The long-period term can push el2 above 1; leaving here keeps the square roots below from a
  // negative argument.
  if (pl < 0.0) return failed(Error::SemiLatusRectumBelowZero);
  const double rl = am * (1.0 - eCosE);
  const double inverseRl = 1.0 / rl;
  const double rDotL = std::sqrt(am) * eSinE * inverseRl;
  const double rvDotL = std::sqrt(pl) * inverseRl;
  const double betaL = std::sqrt(1.0 - el2);
  temp = eSinE / (1.0 + betaL);
  // Sine and cosine of the argument of latitude, found without an arctangent; the doubled angle
  // follows from them by identities.
  const double sinU = am * inverseRl * (sinEo1 - ayn - axn * temp);
  const double cosU = am * inverseRl * (cosEo1 - axn + ayn * temp);
  const double sin2u = (cosU + cosU) * sinU;
  const double cos2u = 1.0 - 2.0 * sinU * sinU;
  temp = 1.0 / pl;
  const double temp1 = 0.5 * kJ2 * temp;
  const double temp2 = temp1 * temp;

  const double mrt = rl * (1.0 - 1.5 * temp2 * betaL * con41) + 0.5 * temp1 * x1mth2 * cos2u;
  // The short-period corrections of the argument of latitude, the node and
  // the inclination are small: the first and last by angle addition.
  const SineCosine su = sumOf({sinU, cosU}, sineCosineOfSmall(-0.25 * temp2 * x7thm1 * sin2u));
  const double xnode = p.raanRad + 1.5 * temp2 * cosI * sin2u;
  const SineCosine inc = sumOf({sinI, cosI}, sineCosineOfSmall(1.5 * temp2 * cosI * sinI * cos2u));
  // nm is in radians a minute; the factor 1 / kKe brings it to the model's time unit, in which
  // rDotL and rvDotL already are.
  const double mvt = rDotL - nm * temp1 * x1mth2 * sin2u * kMinutesPerTimeUnit;
  const double rvDot = rvDotL + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) * kMinutesPerTimeUnit;

  // Orientation: U toward the satellite, V along its motion in the plane.
  const double sinSu = su.sin, cosSu = su.cos;
  // The turn enters only here, so position and velocity both come out in the turned axes with no
  // later rotation.
  const SineCosine nodeTurned = sineCosine(xnode - turnRad);
  const double sinNode = nodeTurned.sin, cosNode = nodeTurned.cos;
  const double sinInc = inc.sin, cosInc = inc.cos;
  const double xmx = -sinNode * cosInc, xmy = cosNode * cosInc;
  const Vec3d U{xmx * sinSu + cosNode * cosSu, xmy * sinSu + sinNode * cosSu, sinInc * sinSu};
  const Vec3d V{xmx * cosSu - cosNode * sinSu, xmy * cosSu - sinNode * sinSu, sinInc * cosSu};
  // Earth radii per time unit to km/s: a speed of 1 is about 7.905 km/s.
  const double kmPerSec = kEarthRadiusKm * kKe / 60.0;
  out.positionKm = {mrt * U.x * kEarthRadiusKm, mrt * U.y * kEarthRadiusKm, mrt * U.z * kEarthRadiusKm};
  out.velocityKmS = {(mvt * U.x + rvDot * V.x) * kmPerSec, (mvt * U.y + rvDot * V.y) * kmPerSec,
                     (mvt * U.z + rvDot * V.z) * kmPerSec};
  // A NaN radius fails this comparison and is caught by the finite test that follows.
  if (mrt < 1.0) return failed(Error::Decayed);
  if (!finite(out.positionKm) || !finite(out.velocityKmS) || !std::isfinite(out.meanAnomalyUnreducedRad))
    return failed(Error::NumericalFailure);
  return out;
}

// With a turn of zero the axes remain TEME's.
TemeState propagate(const Satellite& s, double t, ResonanceCursor* cursor) {
  return propagateInTurnedAxes(s, t, 0.0, cursor);
}

}  // namespace ky::sgp4
