// SPDX-License-Identifier: GPL-3.0-or-later
#include "sgp4/deep_space.h"

#include <cmath>

#include "sgp4/wgs72.h"

namespace ky::sgp4 {

namespace {

// The sun's and the moon's mean orbits as the model has them.
constexpr double kSunEccentricity = 0.01675;
constexpr double kMoonEccentricity = 0.05490;
constexpr double kSunRate = 1.19459e-5;  // rad/min
constexpr double kMoonRate = 1.5835218e-4;
constexpr double kSunStrength = 2.9864797e-6;
constexpr double kMoonStrength = 4.7968065e-7;
// The ecliptic's obliquity and the sun's perigee as sines and cosines.
constexpr double kSinObliquity = 0.39785416, kCosObliquity = 0.91744867;
constexpr double kCosSunPerigee = 0.1945905, kSinSunPerigee = -0.98088458;

// Earth's rotation, rad/min, and the resonance integration step.
constexpr double kEarthRotation = 4.37526908801129966e-3;
constexpr double kStepMin = 720.0;
// The factor of the second-order term over a full step, 259200 square minutes. Being a square it
// is the same for steps forward and back; the direction is carried by the signed step.
constexpr double kHalfStepSquared = kStepMin * kStepMin / 2;

// Inclinations within 3 degrees of 0 or 180 have no lunar-solar node rate.
constexpr double kNearEquatorialRad = 5.2359877e-2;

// The direction of one body's orbit relative to the satellite's: argument of
// its perigee (g), inclination (i) and node (h) on the frame of the
// satellite's node, as sines and cosines.
struct BodyDirection {
  // Kept as sines and cosines so that bodyTerms needs no trigonometric calls and the moon's node
  // can be combined with the satellite's by the addition formulas.
  double cosG, sinG, cosI, sinI, cosH, sinH;
  double strength;
};

// The satellite's orbit at the epoch, as the body terms use it.
struct OrbitGeometry {
  double sinI, cosI, sinW, cosW;
  double eccentricitySquared, beta2, beta;  // 1 - e^2 and its root
  double eccentricity, inverseMeanMotion;
};

// The terms of one body: s1..s7 and the z coefficients of the lunar-solar
// theory.
struct BodyTerms {
  double s1, s2, s3, s4, s5, s6, s7;
  double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

BodyTerms bodyTerms(const BodyDirection& b, const OrbitGeometry& o) {
  // Direction cosines between the body's orbit and the satellite's. Those without an `o` factor
  // depend on the body and the node difference alone; a2, a4, a5 and a6 then tilt them by the
  // satellite's inclination and so must come after a7 to a10.
  const double a1 = b.cosG * b.cosH + b.sinG * b.cosI * b.sinH;
  const double a3 = -b.sinG * b.cosH + b.cosG * b.cosI * b.sinH;
  const double a7 = -b.cosG * b.sinH + b.sinG * b.cosI * b.cosH;
  const double a8 = b.sinG * b.sinI;
  const double a9 = b.sinG * b.sinH + b.cosG * b.cosI * b.cosH;
  const double a10 = b.cosG * b.sinI;
  const double a2 = o.cosI * a7 + o.sinI * a8;
  const double a4 = o.cosI * a9 + o.sinI * a10;
  const double a5 = -o.sinI * a7 + o.cosI * a8;
  const double a6 = -o.sinI * a9 + o.cosI * a10;

  // The same cosines turned within the orbit plane by the satellite's argument of perigee, so that
  // the terms below refer to its perigee.
  const double x1 = a1 * o.cosW + a2 * o.sinW;
  const double x2 = a3 * o.cosW + a4 * o.sinW;
  const double x3 = -a1 * o.sinW + a2 * o.cosW;
  const double x4 = -a3 * o.sinW + a4 * o.cosW;
  const double x5 = a5 * o.sinW;
  const double x6 = a6 * o.sinW;
  const double x7 = a5 * o.cosW;
  const double x8 = a6 * o.cosW;

  const double e2 = o.eccentricitySquared;
  BodyTerms t;
  t.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
  t.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
  t.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
  // The first values of z1 to z3 use z31 to z33, which is why those are computed ahead of their
  // numerical order.
  t.z1 = 3.0 * (a1 * a1 + a2 * a2) + t.z31 * e2;
  t.z2 = 6.0 * (a1 * a3 + a2 * a4) + t.z32 * e2;
  t.z3 = 3.0 * (a3 * a3 + a4 * a4) + t.z33 * e2;
  t.z11 = -6.0 * a1 * a5 + e2 * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
  t.z12 = -6.0 * (a1 * a6 + a3 * a5) + e2 * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
  t.z13 = -6.0 * a3 * a6 + e2 * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
  t.z21 = 6.0 * a2 * a5 + e2 * (24.0 * x1 * x5 - 6.0 * x3 * x7);
  t.z22 = 6.0 * (a4 * a5 + a2 * a6) + e2 * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
  t.z23 = 6.0 * a4 * a6 + e2 * (24.0 * x2 * x6 - 6.0 * x4 * x8);
  // The second stage doubles the first values and adds the beta2 part. It overwrites z1 to z3 in
  // place, so running it twice or before the lines above would give other coefficients;
  // periodicsOf and ratesOf both expect the final values.
  t.z1 = t.z1 + t.z1 + o.beta2 * t.z31;
  t.z2 = t.z2 + t.z2 + o.beta2 * t.z32;
  t.z3 = t.z3 + t.z3 + o.beta2 * t.z33;

  // s3 comes first because s2, s4 and s1 are scaled from it. An eccentricity of 1 would divide by
  // zero in s2. For a circular orbit s1 is 0, and with it the body's secular and periodic changes
  // of the eccentricity.
  t.s3 = b.strength * o.inverseMeanMotion;
  t.s2 = -0.5 * t.s3 / o.beta;
  t.s4 = t.s3 * o.beta;
  t.s1 = -15.0 * o.eccentricity * t.s4;
  t.s5 = x1 * x3 + x2 * x4;
  t.s6 = x2 * x3 + x1 * x4;
  t.s7 = x2 * x4 - x1 * x3;
  return t;
}

// The digit in a name tells which factor periodicValues applies: 2 goes with f2, 3 with f3 and 4
// with the sine of the body's anomaly. The anomaly at the epoch and its rate are not set here;
// initialiseDeepSpace adds them afterwards.
BodyPeriodics periodicsOf(const BodyTerms& t, double eccentricitySquared, double bodyEccentricity) {
  BodyPeriodics p;
  p.eccentricity = bodyEccentricity;
  p.e2 = 2.0 * t.s1 * t.s6;
  p.e3 = 2.0 * t.s1 * t.s7;
  p.i2 = 2.0 * t.s2 * t.z12;
  p.i3 = 2.0 * t.s2 * (t.z13 - t.z11);
  p.l2 = -2.0 * t.s3 * t.z2;
  p.l3 = -2.0 * t.s3 * (t.z3 - t.z1);
  p.l4 = -2.0 * t.s3 * (-21.0 - 9.0 * eccentricitySquared) * bodyEccentricity;
  p.gh2 = 2.0 * t.s4 * t.z32;
  p.gh3 = 2.0 * t.s4 * (t.z33 - t.z31);
  p.gh4 = -18.0 * t.s4 * bodyEccentricity;
  p.h2 = -2.0 * t.s2 * t.z22;
  p.h3 = -2.0 * t.s2 * (t.z23 - t.z21);
  return p;
}

// One body's secular rates of e, i, M, the perigee (sum of g and h terms)
// and the node (h term, before the division by sin i).
struct BodyRates {
  double e, i, m, gh, h;
};

BodyRates ratesOf(const BodyTerms& t, double rate, double eccentricitySquared) {
  return {t.s1 * rate * t.s5, t.s2 * rate * (t.z11 + t.z13),
          -rate * t.s3 * (t.z1 + t.z3 - 14.0 - 6.0 * eccentricitySquared), t.s4 * rate * (t.z31 + t.z33 - 6.0),
          -rate * t.s2 * (t.z21 + t.z23)};
}

// Fills the three resonance amplitudes and the starting longitude for a one-day orbit. It reads
// the lunar-solar rates already stored in `d`, so those must be computed before the call.
void setSynchronousResonance(DeepSpaceTerms& d, const DeepSpaceInput& in, double aOverN, double n) {
  const double e2 = in.eccentricity * in.eccentricity;
  const double cosI = std::cos(in.inclinationRad), sinI = std::sin(in.inclinationRad);
  constexpr double q22 = 1.7891679e-6, q31 = 2.1460748e-6, q33 = 2.2123015e-7;
  const double g200 = 1.0 + e2 * (-2.5 + 0.8125 * e2);
  const double g310 = 1.0 + 2.0 * e2;
  const double g300 = 1.0 + e2 * (-6.0 + 6.60937 * e2);
  // At zero inclination the cosine is 1 and the sine 0, which gives f220 = 3, f311 = -1.5 and f330
  // = 15, so a satellite over the equator keeps all three terms.
  const double f220 = 0.75 * (1.0 + cosI) * (1.0 + cosI);
  const double f311 = 0.9375 * sinI * sinI * (1.0 + 3.0 * cosI) - 0.75 * (1.0 + cosI);
  double f330 = 1.0 + cosI;
  f330 = 1.875 * f330 * f330 * f330;
  const double base = 3.0 * n * n * aOverN * aOverN;
  d.del2 = 2.0 * base * f220 * g200 * q22;
  // The leading factors 2 and 3 of del2 and del3 match the multiples of the longitude in whose
  // sines they are used later. del1 and del3 carry one more power of aOverN than del2.
  d.del3 = 3.0 * base * f330 * g300 * q33 * aOverN;
  d.del1 = base * f311 * g310 * q31 * aOverN;
  d.lambdaAtEpochRad = std::fmod(in.meanAnomalyRad + in.raanRad + in.argPerigeeRad - d.greenwichAtEpochRad, kTwoPi);
  // The epoch's mean motion is taken out because the integration adds its own, changing mean
  // motion back at each step. Leaving it in would count it twice.
  d.lambdaRateOffset = in.meanAnomalyDot + (in.argPerigeeDot + in.nodeDot) - kEarthRotation + d.meanAnomalyRate +
                       d.perigeeRate + d.nodeRate - in.meanMotionRadPerMin;
}

void setHalfDayResonance(DeepSpaceTerms& d, const DeepSpaceInput& in, double aOverN, double n) {
  const double e = in.eccentricity, e2 = e * e, e3 = e * e2;
  const double cosI = std::cos(in.inclinationRad), sinI = std::sin(in.inclinationRad);
  const double cos2 = cosI * cosI;
  // The eccentricity functions, fitted in two ranges of e.
  const double g201 = -0.306 - (e - 0.64) * 0.440;
  double g211, g310, g322, g410, g422, g520, g521, g532, g533;
  // The limits differ between the functions, so one orbit can mix ranges. With e = 0.68, g211 to
  // g422 come from the upper branch, g520 from its quadratic (about 33.0), and g521, g532 and g533
  // from the branch below 0.7.
  if (e <= 0.65) {
    g211 = 3.616 - 13.2470 * e + 16.2900 * e2;
    g310 = -19.302 + 117.3900 * e - 228.4190 * e2 + 156.5910 * e3;
    g322 = -18.9068 + 109.7927 * e - 214.6334 * e2 + 146.5816 * e3;
    g410 = -41.122 + 242.6940 * e - 471.0940 * e2 + 313.9530 * e3;
    g422 = -146.407 + 841.8800 * e - 1629.014 * e2 + 1083.4350 * e3;
    g520 = -532.114 + 3017.977 * e - 5740.032 * e2 + 3708.2760 * e3;
  } else {
    g211 = -72.099 + 331.819 * e - 508.738 * e2 + 266.724 * e3;
    g310 = -346.844 + 1582.851 * e - 2415.925 * e2 + 1246.113 * e3;
    g322 = -342.585 + 1554.908 * e - 2366.899 * e2 + 1215.972 * e3;
    g410 = -1052.797 + 4758.686 * e - 7193.992 * e2 + 3651.957 * e3;
    g422 = -3581.690 + 16178.110 * e - 24462.770 * e2 + 12422.520 * e3;
    if (e > 0.715)
      g520 = -5149.66 + 29936.92 * e - 54087.36 * e2 + 31324.56 * e3;
    else
      g520 = 1464.74 - 4664.75 * e + 3763.64 * e2;
  }
  if (e < 0.7) {
    g533 = -919.22770 + 4988.6100 * e - 9064.7700 * e2 + 5542.21 * e3;
    g521 = -822.71072 + 4568.6173 * e - 8491.4146 * e2 + 5337.524 * e3;
    g532 = -853.66600 + 4690.2500 * e - 8624.7700 * e2 + 5341.4 * e3;
  } else {
    g533 = -37995.780 + 161616.52 * e - 229838.20 * e2 + 109377.94 * e3;
    g521 = -51752.104 + 218913.95 * e - 309468.16 * e2 + 146349.42 * e3;
    g532 = -40023.880 + 170470.89 * e - 242699.48 * e2 + 115605.82 * e3;
  }
  // The inclination functions.
  const double sin2 = sinI * sinI;
  // At zero inclination f220 is 3 and the other functions vanish, as each of them has a factor of
  // the sine. What is left of the resonance there is the d2201 term.
  const double f220 = 0.75 * (1.0 + 2.0 * cosI + cos2);
  const double f221 = 1.5 * sin2;
  const double f321 = 1.875 * sinI * (1.0 - 2.0 * cosI - 3.0 * cos2);
  const double f322 = -1.875 * sinI * (1.0 + 2.0 * cosI - 3.0 * cos2);
  const double f441 = 35.0 * sin2 * f220;
  const double f442 = 39.3750 * sin2 * sin2;
  const double f522 =
      9.84375 * sinI * (sin2 * (1.0 - 2.0 * cosI - 5.0 * cos2) + 0.33333333 * (-2.0 + 4.0 * cosI + 6.0 * cos2));
  const double f523 =
      sinI * (4.92187512 * sin2 * (-2.0 - 4.0 * cosI + 10.0 * cos2) + 6.56250012 * (1.0 + 2.0 * cosI - 3.0 * cos2));
  const double f542 = 29.53125 * sinI * (2.0 - 8.0 * cosI + cos2 * (-12.0 + 8.0 * cosI + 10.0 * cos2));
  const double f543 = 29.53125 * sinI * (-2.0 - 8.0 * cosI + cos2 * (12.0 + 8.0 * cosI - 10.0 * cos2));
  // The tesseral harmonics' strengths.
  constexpr double root22 = 1.7891679e-6, root32 = 3.7393792e-7, root44 = 7.3636953e-9, root52 = 1.1428639e-7,
                   root54 = 2.1765803e-9;
  // `scale` gains one power of aOverN before each new group, from the second for the d22 pair to
  // the fifth for the d52 and d54 terms. The order of these statements is therefore part of the
  // formula.
  double scale = 3.0 * (n * n) * (aOverN * aOverN);
  d.d2201 = scale * root22 * f220 * g201;
  d.d2211 = scale * root22 * f221 * g211;
  scale *= aOverN;
  d.d3210 = scale * root32 * f321 * g310;
  d.d3222 = scale * root32 * f322 * g322;
  scale *= aOverN;
  // The factor 2 goes to the four terms whose angle holds twice the longitude, here and in the d54
  // pair below.
  d.d4410 = 2.0 * scale * root44 * f441 * g410;
  d.d4422 = 2.0 * scale * root44 * f442 * g422;
  scale *= aOverN;
  d.d5220 = scale * root52 * f522 * g520;
  d.d5232 = scale * root52 * f523 * g532;
  d.d5421 = 2.0 * scale * root54 * f542 * g521;
  d.d5433 = 2.0 * scale * root54 * f543 * g533;
  // This longitude takes the node and the Greenwich angle twice and leaves the perigee out. The
  // perigee enters through the angles of the integration instead, so its rate is missing from the
  // offset below as well.
  d.lambdaAtEpochRad =
      std::fmod(in.meanAnomalyRad + in.raanRad + in.raanRad - d.greenwichAtEpochRad - d.greenwichAtEpochRad, kTwoPi);
  d.lambdaRateOffset =
      in.meanAnomalyDot + d.meanAnomalyRate + 2.0 * (in.nodeDot + d.nodeRate - kEarthRotation) - in.meanMotionRadPerMin;
}

// One body's periodic terms at `minutes`.
struct BodyPeriodicValues {
  double e, i, l, gh, h;
};

// The body's mean anomaly runs linearly from the epoch, and one sine term turns it into an
// approximate true anomaly.
BodyPeriodicValues periodicValues(const BodyPeriodics& b, double minutes) {
  const double zm = b.meanAnomalyAtEpochRad + b.rateRadPerMin * minutes;
  const double zf = zm + 2.0 * b.eccentricity * std::sin(zm);
  const double sinZf = std::sin(zf);
  // f2 equals minus a quarter of cos(2 zf) and f3 minus a quarter of sin(2 zf), so these parts
  // repeat twice in each revolution of the body. At zf = 0 they are -0.25 and 0: the terms need
  // not vanish at the epoch, and no epoch value is subtracted.
  const double f2 = 0.5 * sinZf * sinZf - 0.25;
  const double f3 = -0.5 * sinZf * std::cos(zf);
  return {b.e2 * f2 + b.e3 * f3, b.i2 * f2 + b.i3 * f3, b.l2 * f2 + b.l3 * f3 + b.l4 * sinZf,
          b.gh2 * f2 + b.gh3 * f3 + b.gh4 * sinZf, b.h2 * f2 + b.h3 * f3};
}

}  // namespace

// Computes what stays fixed for one element set, so that the two apply functions can be called for
// many times. The order matters: geometry, then both bodies' terms, then the secular rates, and
// the resonance last because it reads those rates. The mean motion must not be zero.
DeepSpaceTerms initialiseDeepSpace(const DeepSpaceInput& in) {
  DeepSpaceTerms d;
  d.greenwichAtEpochRad = in.greenwichAtEpochRad;

  OrbitGeometry o;
  o.sinI = std::sin(in.inclinationRad);
  o.cosI = std::cos(in.inclinationRad);
  o.sinW = std::sin(in.argPerigeeRad);
  o.cosW = std::cos(in.argPerigeeRad);
  o.eccentricity = in.eccentricity;
  o.eccentricitySquared = in.eccentricity * in.eccentricity;
  o.beta2 = 1.0 - o.eccentricitySquared;
  o.beta = std::sqrt(o.beta2);
  o.inverseMeanMotion = 1.0 / in.meanMotionRadPerMin;
  const double sinNode = std::sin(in.raanRad), cosNode = std::cos(in.raanRad);

  // The moon's orbit at the epoch: its node regresses in 18.6 years.
  const double day = in.epochDays1950 + 18261.5;  // days since 1900 January 0.5
  const double moonNode = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
  const double sinMoonNode = std::sin(moonNode), cosMoonNode = std::cos(moonNode);
  // The moon's inclination to the equator follows from its node, swinging between about 18.3 and
  // 28.6 degrees. Its sine therefore stays above 0.31 and can be divided by below.
  const double cosMoonI = 0.91375164 - 0.03568096 * cosMoonNode;
  const double sinMoonI = std::sqrt(1.0 - cosMoonI * cosMoonI);
  const double sinMoonH = 0.089683511 * sinMoonNode / sinMoonI;
  // The positive root is the right one, since the sine stays below 0.29 in size and the angle thus
  // close to zero.
  const double cosMoonH = std::sqrt(1.0 - sinMoonH * sinMoonH);
  const double moonLongitudeOfPerigee = 5.8351514 + 0.0019443680 * day;
  double moonG = 0.39785416 * sinMoonNode / sinMoonI;
  const double y = cosMoonH * cosMoonNode + 0.91744867 * sinMoonH * sinMoonNode;
  // atan2 keeps the quadrant, which a quotient alone would lose.
  moonG = moonLongitudeOfPerigee + std::atan2(moonG, y) - moonNode;

  const BodyDirection sun{kCosSunPerigee, kSinSunPerigee, kCosObliquity, kSinObliquity, cosNode, sinNode, kSunStrength};
  // The fifth and sixth values are the cosine and sine of the satellite's node minus the moon's
  // node on the equator. The sun's orbit has its node at the origin of right ascension, so the
  // satellite's node serves there unchanged.
  const BodyDirection moon{std::cos(moonG),
                           std::sin(moonG),
                           cosMoonI,
                           sinMoonI,
                           cosMoonH * cosNode + sinMoonH * sinNode,
                           sinNode * cosMoonH - cosNode * sinMoonH,
                           kMoonStrength};
  const BodyTerms s = bodyTerms(sun, o);
  const BodyTerms m = bodyTerms(moon, o);

  d.sun = periodicsOf(s, o.eccentricitySquared, kSunEccentricity);
  // These anomalies advance per day, while the stored rates are per minute: 0.017201977 / 1440
  // gives kSunRate, and for the moon 0.22997150 less the perigee's 0.0019443680, over 1440, gives
  // kMoonRate. A change to one needs the other.
  d.sun.meanAnomalyAtEpochRad = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);
  d.sun.rateRadPerMin = kSunRate;
  d.moon = periodicsOf(m, o.eccentricitySquared, kMoonEccentricity);
  d.moon.meanAnomalyAtEpochRad = std::fmod(4.7199672 + 0.22997150 * day - moonLongitudeOfPerigee, kTwoPi);
  d.moon.rateRadPerMin = kMoonRate;

  // Secular rates; near zero inclination the node terms are left out.
  const BodyRates sr = ratesOf(s, kSunRate, o.eccentricitySquared);
  const BodyRates mr = ratesOf(m, kMoonRate, o.eccentricitySquared);
  // An inclination of 2 degrees or of 178 sets both node terms to 0, and the perigee rate is then
  // the plain sum of the two gh parts. The later tests for a zero sine guard the divisions
  // themselves.
  const bool nearEquatorial = in.inclinationRad < kNearEquatorialRad || in.inclinationRad > kPi - kNearEquatorialRad;
  double sunNode = nearEquatorial ? 0.0 : sr.h;
  const double moonNodeTerm = nearEquatorial ? 0.0 : mr.h;
  // From here on sunNode is the node's rate itself; before, it was still multiplied by the sine of
  // the inclination. The perigee rate below needs the divided value.
  if (o.sinI != 0.0) sunNode /= o.sinI;
  d.eccentricityRate = sr.e + mr.e;
  d.inclinationRate = sr.i + mr.i;
  d.meanAnomalyRate = sr.m + mr.m;
  d.perigeeRate = (sr.gh - o.cosI * sunNode) + mr.gh;
  d.nodeRate = sunNode;
  if (o.sinI != 0.0) {
    d.perigeeRate -= o.cosI / o.sinI * moonNodeTerm;
    d.nodeRate += moonNodeTerm / o.sinI;
  }

  // Resonance: a period near one day, or near half a day with e >= 0.5.
  const double n = in.meanMotionRadPerMin;
  // As periods, the limits are 1200 to 1800 minutes for one day and about 680 to 761 for half a
  // day. A 718-minute orbit (n = 0.00875) with e = 0.7 is a half-day resonance; with e = 0.3 it
  // fits neither case.
  if (n > 0.0034906585 && n < 0.0052359877)
    d.resonance = Resonance::Synchronous;
  else if (n >= 8.26e-3 && n <= 9.24e-3 && in.eccentricity >= 0.5)
    d.resonance = Resonance::HalfDay;
  // By Kepler's third law this is the reciprocal of the semi-major axis in Earth radii, about
  // 0.151 for a one-day orbit.
  const double aOverN = std::pow(n / kKe, kTwoThirds);
  if (d.resonance == Resonance::Synchronous) setSynchronousResonance(d, in, aOverN, n);
  if (d.resonance == Resonance::HalfDay) setHalfDayResonance(d, in, aOverN, n);
  return d;
}

void applyDeepSpaceSecular(const DeepSpaceTerms& d, const DeepSpaceInput& epoch, double t, MeanState& s,
                           ResonanceCursor* cursor) {
  // `t` is in minutes from the epoch and may be negative. These drifts are added before the
  // resonance part, which needs the node and perigee as they are at `t` to recover the mean
  // anomaly.
  s.eccentricity += d.eccentricityRate * t;
  s.inclinationRad += d.inclinationRate * t;
  s.argPerigeeRad += d.perigeeRate * t;
  s.raanRad += d.nodeRate * t;
  s.meanAnomalyRad += d.meanAnomalyRate * t;
  // Without a resonance both anomalies are the same value. With one, both are replaced at the end
  // of the function.
  s.meanAnomalyUnreducedRad = s.meanAnomalyRad;
  if (d.resonance == Resonance::None) return;

  // Integrate the resonant mean longitude and mean motion from the epoch in
  // steps of 720 minutes (Euler-Maclaurin, second order), then the remainder
  // by a Taylor step.
  const double n0 = epoch.meanMotionRadPerMin;
  // At t = 0 the negative step does no harm: the loop leaves before taking it.
  const double step = t > 0 ? kStepMin : -kStepMin;
  double tAt = 0, lambda = d.lambdaAtEpochRad, n = n0;
  // The quantities that determine the grid points, used to recognise whether a cursor belongs to
  // this orbit. A new input to the integration must be added here too, or points kept for another
  // orbit could be reused.
  const std::array<double, 18> integrand{d.lambdaAtEpochRad,
                                         d.lambdaRateOffset,
                                         d.del1,
                                         d.del2,
                                         d.del3,
                                         d.d2201,
                                         d.d2211,
                                         d.d3210,
                                         d.d3222,
                                         d.d4410,
                                         d.d4422,
                                         d.d5220,
                                         d.d5232,
                                         d.d5421,
                                         d.d5433,
                                         n0,
                                         epoch.argPerigeeRad,
                                         epoch.argPerigeeDot};
  if (cursor && cursor->integrand != integrand) *cursor = ResonanceCursor{integrand, {}};
  if (cursor) {
    // Picks the kept point farthest along towards `t` without passing it. For t = 2000 and points
    // at 720, 1440 and 2160 it is 1440, leaving 560 minutes. Points on the other side of the
    // epoch, or at 0, fail the sign test. A point holds the full state, so going on from it
    // repeats the steps a start at the epoch would take.
    for (const ResonanceCursor::GridPoint& point : cursor->kept) {
      if (point.minutes * t > 0 && std::fabs(point.minutes) <= std::fabs(t) &&
          std::fabs(point.minutes) > std::fabs(tAt)) {
        tAt = point.minutes;
        lambda = point.lambdaRad;
        n = point.meanMotionRadPerMin;
      }
    }
  }
  double nDot, lambdaDot, nDotDot;
  for (;;) {
    lambdaDot = n + d.lambdaRateOffset;
    if (d.resonance == Resonance::Synchronous) {
      constexpr double fasx2 = 0.13130908, fasx4 = 2.8843198, fasx6 = 0.37448087;
      nDot = d.del1 * std::sin(lambda - fasx2) + d.del2 * std::sin(2.0 * (lambda - fasx4)) +
             d.del3 * std::sin(3.0 * (lambda - fasx6));
      nDotDot = d.del1 * std::cos(lambda - fasx2) + 2.0 * d.del2 * std::cos(2.0 * (lambda - fasx4)) +
                3.0 * d.del3 * std::cos(3.0 * (lambda - fasx6));
    } else {
      constexpr double g22 = 5.7686396, g32 = 0.95240898, g44 = 1.8014998, g52 = 1.0508330, g54 = 4.4108898;
      // The perigee is taken at the grid time and not at `t`, because the derivatives belong to
      // the state at tAt. It moves by the epoch's own rate, without the lunar-solar part.
      const double w = epoch.argPerigeeRad + epoch.argPerigeeDot * tAt;
      const double w2 = w + w, l2 = lambda + lambda;
      nDot = d.d2201 * std::sin(w2 + lambda - g22) + d.d2211 * std::sin(lambda - g22) +
             d.d3210 * std::sin(w + lambda - g32) + d.d3222 * std::sin(-w + lambda - g32) +
             d.d4410 * std::sin(w2 + l2 - g44) + d.d4422 * std::sin(l2 - g44) + d.d5220 * std::sin(w + lambda - g52) +
             d.d5232 * std::sin(-w + lambda - g52) + d.d5421 * std::sin(w + l2 - g54) +
             d.d5433 * std::sin(-w + l2 - g54);
      nDotDot = d.d2201 * std::cos(w2 + lambda - g22) + d.d2211 * std::cos(lambda - g22) +
                d.d3210 * std::cos(w + lambda - g32) + d.d3222 * std::cos(-w + lambda - g32) +
                d.d5220 * std::cos(w + lambda - g52) + d.d5232 * std::cos(-w + lambda - g52) +
                2.0 * (d.d4410 * std::cos(w2 + l2 - g44) + d.d4422 * std::cos(l2 - g44) +
                       d.d5421 * std::cos(w + l2 - g54) + d.d5433 * std::cos(-w + l2 - g54));
    }
    // The sums above are derivatives by the longitude; the chain rule makes them derivatives by
    // time. The perigee's slow motion is not counted.
    nDotDot *= lambdaDot;
    // The exit stands after the derivatives so that they are fresh for the Taylor step below. For
    // t = 1500 the loop steps to 720 and 1440 and leaves with 60 minutes to go; for t = 720 it
    // takes one full step and leaves a rest of 0.
    if (std::fabs(t - tAt) < kStepMin) break;
    lambda += lambdaDot * step + nDot * kHalfStepSquared;
    n += nDot * step + nDotDot * kHalfStepSquared;
    tAt += step;
    if (cursor) {
      // The slot is the number of steps from the epoch, wrapped to the room there is, so a long
      // run overwrites its older points. Times of equal size before and after the epoch share a
      // slot.
      const auto slot = std::size_t(std::llround(std::fabs(tAt) / kStepMin)) % ResonanceCursor::kKeptPoints;
      cursor->kept[slot] = {tAt, lambda, n};
    }
  }
  const double rest = t - tAt;
  s.meanMotionRadPerMin = n + nDot * rest + nDotDot * rest * rest * 0.5;
  const double lambdaNow = lambda + lambdaDot * rest + nDot * rest * rest * 0.5;
  // The mean anomaly from the resonant longitude: the Greenwich angle enters
  // once or twice. Reduced to one turn it is what the model uses; unreduced
  // it grows steadily, for counting orbits.
  const double greenwichUnreduced = d.greenwichAtEpochRad + t * kEarthRotation;
  const double greenwich = std::fmod(greenwichUnreduced, kTwoPi);
  if (d.resonance == Resonance::Synchronous) {
    // Undoes the sum that formed the longitude at the epoch, with the node and perigee of the
    // present time. The two results differ by whole turns, those removed from the Greenwich angle.
    s.meanAnomalyRad = lambdaNow - s.raanRad - s.argPerigeeRad + greenwich;
    s.meanAnomalyUnreducedRad = lambdaNow - s.raanRad - s.argPerigeeRad + greenwichUnreduced;
  } else {
    s.meanAnomalyRad = lambdaNow - 2.0 * s.raanRad + 2.0 * greenwich;
    s.meanAnomalyUnreducedRad = lambdaNow - 2.0 * s.raanRad + 2.0 * greenwichUnreduced;
  }
}

void applyDeepSpacePeriodics(const DeepSpaceTerms& d, double t, PeriodicState& p) {
  const BodyPeriodicValues sun = periodicValues(d.sun, t);
  const BodyPeriodicValues moon = periodicValues(d.moon, t);
  const double pe = sun.e + moon.e, pinc = sun.i + moon.i, pl = sun.l + moon.l, pgh = sun.gh + moon.gh,
               ph = sun.h + moon.h;

  // The inclination is changed first: the sine and cosine below, and the choice between the two
  // forms, use the disturbed value.
  p.inclinationRad += pinc;
  p.eccentricity += pe;
  const double sinI = std::sin(p.inclinationRad), cosI = std::cos(p.inclinationRad);
  // From 0.2 rad, about 11.5 degrees, the node's change can be divided by the sine directly. Below
  // that the quotient would grow without bound as the inclination nears zero.
  if (p.inclinationRad >= 0.2) {
    const double node = ph / sinI;
    p.argPerigeeRad += pgh - cosI * node;
    p.raanRad += node;
    p.meanAnomalyRad += pl;
    return;
  }
  // Lyddane's form: the node and perigee changes through the components of
  // the orbit normal, which stay defined at zero inclination.
  const double sinNode = std::sin(p.raanRad), cosNode = std::cos(p.raanRad);
  const double alpha = sinI * sinNode + (ph * cosNode + pinc * cosI * sinNode);
  const double beta = sinI * cosNode + (-ph * sinNode + pinc * cosI * cosNode);
  const double nodeBefore = std::fmod(p.raanRad, kTwoPi);
  // The sum of angles is formed with the old node and the periodic changes before the node is
  // replaced. It is what fixes the perigee at the end.
  const double longitude =
      p.meanAnomalyRad + p.argPerigeeRad + cosI * nodeBefore + (pl + pgh - pinc * nodeBefore * sinI);
  double node = std::atan2(alpha, beta);
  // atan2 answers between -pi and pi, so a turn may have to be put back. With 6.20 before and
  // -0.05 now, the gap exceeds pi and 2 pi is added, giving about 6.23. Otherwise the jump would
  // go into the perigee.
  if (std::fabs(nodeBefore - node) > kPi) node += node < nodeBefore ? kTwoPi : -kTwoPi;
  p.raanRad = node;
  p.meanAnomalyRad += pl;
  // The perigee takes what the longitude leaves after the new mean anomaly and the new node, so
  // both must already be updated.
  p.argPerigeeRad = longitude - p.meanAnomalyRad - cosI * node;
}

}  // namespace ky::sgp4
