// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "sgp4/long_period.h"
#include "sgp4/satellite.h"
#include "sgp4/sidereal_time.h"
#include "sgp4/wgs72.h"

namespace ky::sgp4 {

namespace {

// Builds a Satellite from one set of mean elements, computing once what does not change with time.
// The elements are converted to radians and minutes, the mean motion is recovered, and the drag
// coefficients and secular rates are derived from it in Earth radii. Orbits of 225 minutes and
// more then get their deep-space terms, which read the finished epoch data, so those come after
// the rates. Last, the finished satellite is propagated to its own epoch, and that outcome becomes
// the result's error.
constexpr double kRevPerDayPerRadPerMin = kMinutesPerDay / kTwoPi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kJulianDayOfUnixDay0 = 2440587.5;  // 1970-01-01 00:00
constexpr double kJulianDayOf1950 = 2433281.5;      // 1949-12-31 00:00, day 0 of the model's 1950 count

}  // namespace

InitResult initialise(const MeanElements& elements) {
  InitResult result;
  Satellite& s = result.satellite;
  const double e0 = elements.eccentricity;
  // Revolutions per day to radians per minute: 15.5 becomes about 0.0676.
  const double nKozai = elements.meanMotionRevPerDay / kRevPerDayPerRadPerMin;
  // Written as a negated range so that NaN is refused too. The check below needs isfinite besides,
  // because infinity is above 0.
  if (!(e0 >= 0.0 && e0 < 1.0)) return {s, Error::EccentricityOutOfRange};
  if (!(nKozai > 0.0) || !std::isfinite(nKozai)) return {s, Error::MeanMotionNotPositive};

  s.epochUnixDay = elements.epochUnixDay;
  s.epochDayFraction = elements.epochDayFraction;
  s.revolutionNumber = elements.revolutionNumber;
  s.bstar = elements.bstarPerEarthRadius;
  DeepSpaceInput& ep = s.epoch;
  // The lunar-solar terms take the epoch as a Julian day held in one double
  // (to 2^-31 day), as the published states of the model were computed: for
  // the orbits that reach out toward the moon those last bits move the
  // position by microns.
  const double julianDay = (double(elements.epochUnixDay) + kJulianDayOfUnixDay0) + elements.epochDayFraction;
  // The two day counts lie 7306 days apart, so Unix day 0 is day 7306 here.
  ep.epochDays1950 = julianDay - kJulianDayOf1950;
  // Takes the day and its fraction separately, and so does not go through the rounded Julian day
  // above.
  ep.greenwichAtEpochRad = greenwichMeanSiderealTime(elements.epochUnixDay, elements.epochDayFraction).angleRad;
  ep.eccentricity = e0;
  ep.inclinationRad = elements.inclinationDeg * kDegToRad;
  ep.raanRad = elements.raanDeg * kDegToRad;
  ep.argPerigeeRad = elements.argPerigeeDeg * kDegToRad;
  ep.meanAnomalyRad = elements.meanAnomalyDeg * kDegToRad;
  s.meanAnomalyAtEpochRad = ep.meanAnomalyRad;

  // The element set's mean motion is Kozai's; recover Brouwer's mean motion
  // and semi-major axis (Earth radii) from it.
  const double cosI = std::cos(ep.inclinationRad), sinI = std::sin(ep.inclinationRad);
  const double cos2 = cosI * cosI;
  const double beta2 = 1.0 - e0 * e0, beta = std::sqrt(beta2);
  const double a1 = std::pow(kKe / nKozai, kTwoThirds);
  const double d1 = 0.75 * kJ2 * (3.0 * cos2 - 1.0) / (beta * beta2);
  // A first correction from the uncorrected axis a1 gives a0, and a second one from a0 gives the
  // mean motion. The axis used from here on is computed afresh from n0, so the two agree.
  double delta = d1 / (a1 * a1);
  const double a0 = a1 * (1.0 - delta * delta - delta * (1.0 / 3.0 + 134.0 * delta * delta / 81.0));
  delta = d1 / (a0 * a0);
  const double n0 = nKozai / (1.0 + delta);
  ep.meanMotionRadPerMin = n0;
  const double a = std::pow(kKe / n0, kTwoThirds);
  s.semiMajorAxisRadii = a;
  s.sinInclination = sinI;
  s.cosInclination = cosI;
  const double p = a * beta2;
  // Zero where the squared cosine is 0.2, near 63.4 degrees; there the leading J2 term of the
  // perigee's rate vanishes.
  const double con42 = 1.0 - 5.0 * cos2;
  // Equals 3 cos^2 - 1, written by way of con42.
  s.con41 = -con42 - cos2 - cos2;
  s.x1mth2 = 1.0 - cos2;
  s.x7thm1 = 7.0 * cos2 - 1.0;
  const double perigeeRadii = a * (1.0 - e0);

  // The atmosphere's density function: s and (q0 - s)^4, lowered for
  // perigees under 156 km.
  s.simplifiedDrag = perigeeRadii < 220.0 / kEarthRadiusKm + 1.0;
  double sParam = 78.0 / kEarthRadiusKm + 1.0;
  const double q0s = (120.0 - 78.0) / kEarthRadiusKm;
  double qs4 = q0s * q0s * q0s * q0s;
  const double perigeeKm = (perigeeRadii - 1.0) * kEarthRadiusKm;
  // For a perigee at 130 km, s drops to 130 - 78 = 52 km and q0 - s grows to 68 km. Under 98 km s
  // stays at 20 km. Both limits join without a jump: 156 - 78 = 78 and 98 - 78 = 20.
  if (perigeeKm < 156.0) {
    double sKm = perigeeKm - 78.0;
    if (perigeeKm < 98.0) sKm = 20.0;
    const double q = (120.0 - sKm) / kEarthRadiusKm;
    qs4 = q * q * q * q;
    sParam = sKm / kEarthRadiusKm + 1.0;
  }

  const double pInv2 = 1.0 / (p * p);
  const double xi = 1.0 / (a - sParam);
  s.eta = a * e0 * xi;
  const double eta2 = s.eta * s.eta;
  const double eEta = e0 * s.eta;
  // With a perigee below s, eta exceeds 1 and the difference turns negative; without fabs the
  // power of 3.5 below would be NaN.
  const double psi2 = std::fabs(1.0 - eta2);
  const double coef = qs4 * std::pow(xi, 4.0);
  const double coef1 = coef / std::pow(psi2, 3.5);
  const double c2 = coef1 * n0 *
                    (a * (1.0 + 1.5 * eta2 + eEta * (4.0 + eta2)) +
                     0.375 * kJ2 * xi / psi2 * s.con41 * (8.0 + 3.0 * eta2 * (8.0 + eta2)));
  // B* enters here, so a B* of 0 makes c1 and the coefficients built on it 0. c4 and c5 are stored
  // without it.
  s.c1 = s.bstar * c2;
  // Divides by the eccentricity, so near-circular orbits get 0 instead of a huge or infinite term.
  // The mean anomaly's drag rate has the same limit for the same reason.
  const double c3 = e0 > 1.0e-4 ? -2.0 * coef * xi * kJ3OverJ2 * n0 * sinI / e0 : 0.0;
  s.c4 = 2.0 * n0 * coef1 * a * beta2 *
         (s.eta * (2.0 + 0.5 * eta2) + e0 * (0.5 + 2.0 * eta2) -
          kJ2 * xi / (a * psi2) *
              (-3.0 * s.con41 * (1.0 - 2.0 * eEta + eta2 * (1.5 - 0.5 * eEta)) +
               0.75 * s.x1mth2 * (2.0 * eta2 - eEta * (1.0 + eta2)) * std::cos(2.0 * ep.argPerigeeRad)));
  s.c5 = 2.0 * coef1 * a * beta2 * (1.0 + 2.75 * (eta2 + eEta) + eEta * eta2);

  // Secular rates of the mean anomaly, perigee and node from J2 and J4.
  const double cos4 = cos2 * cos2;
  // temp1 carries J2, temp2 its square and temp3 J4.
  const double temp1 = 1.5 * kJ2 * pInv2 * n0;
  const double temp2 = 0.5 * temp1 * kJ2 * pInv2;
  const double temp3 = -0.46875 * kJ4 * pInv2 * pInv2 * n0;
  // Contains n0 itself, so this is the full rate, while the perigee's and the node's rates are
  // pure perturbations.
  ep.meanAnomalyDot = n0 + 0.5 * temp1 * beta * s.con41 + 0.0625 * temp2 * beta * (13.0 - 78.0 * cos2 + 137.0 * cos4);
  ep.argPerigeeDot = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cos2 + 395.0 * cos4) +
                     temp3 * (3.0 - 36.0 * cos2 + 49.0 * cos4);
  // Kept apart because the node's drag term uses the J2 part alone. It is negative below 90
  // degrees of inclination and changes sign above.
  const double nodeJ2 = -temp1 * cosI;
  ep.nodeDot = nodeJ2 + (0.5 * temp2 * (4.0 - 19.0 * cos2) + 2.0 * temp3 * (3.0 - 7.0 * cos2)) * cosI;

  s.perigeeDragRate = s.bstar * c3 * std::cos(ep.argPerigeeRad);
  s.meanAnomalyDragRate = e0 > 1.0e-4 ? -kTwoThirds * coef * s.bstar / eEta : 0.0;
  s.nodeDragRate = 3.5 * beta2 * nodeJ2 * s.c1;
  s.t2Coefficient = 1.5 * s.c1;
  s.xlcof = longPeriodCoefficient(sinI, cosI);
  s.aycof = -0.5 * kJ3OverJ2 * sinI;
  const double delM0Root = 1.0 + s.eta * std::cos(ep.meanAnomalyRad);
  s.delM0 = delM0Root * delM0Root * delM0Root;
  s.sinM0 = std::sin(ep.meanAnomalyRad);

  // Judged by the recovered mean motion; the limit is 1440 / 225 = 6.4 revolutions a day. Setting
  // simplifiedDrag here also skips the higher drag terms below.
  if (kTwoPi / n0 >= 225.0) {
    s.deepSpace = true;
    s.simplifiedDrag = true;
    s.deep = initialiseDeepSpace(ep);
  }
  // The order matters, since d3 and d4 build on d2, and the time coefficients on all three. d2
  // goes with the square of c1, d3 with the cube and d4 with the fourth power.
  if (!s.simplifiedDrag) {
    const double c1sq = s.c1 * s.c1;
    s.d2 = 4.0 * a * xi * c1sq;
    const double temp = s.d2 * xi * s.c1 / 3.0;
    s.d3 = (17.0 * a + sParam) * temp;
    s.d4 = 0.5 * temp * a * xi * (221.0 * a + 31.0 * sParam) * s.c1;
    s.t3Coefficient = s.d2 + 2.0 * c1sq;
    s.t4Coefficient = 0.25 * (3.0 * s.d3 + s.c1 * (12.0 * s.d2 + 10.0 * c1sq));
    s.t5Coefficient = 0.2 * (3.0 * s.d4 + 12.0 * s.c1 * s.d3 + 6.0 * s.d2 * s.d2 + 15.0 * c1sq * (2.0 * s.d2 + c1sq));
  }

  // A set the model cannot carry even at its own epoch is refused here.
  const TemeState atEpoch = propagate(s, 0.0);
  result.error = atEpoch.error;
  s.meanAnomalyUnreducedAtEpochRad = atEpoch.meanAnomalyUnreducedRad;
  return result;
}

}  // namespace ky::sgp4
