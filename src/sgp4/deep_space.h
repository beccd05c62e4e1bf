// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The deep-space part of the model (SDP4): for orbits of 225 minutes and
// more, the sun's and the moon's secular and long-periodic effects, and the
// resonance of 24-hour (geosynchronous) and 12-hour (Molniya-like) orbits with
// the Earth's tesseral harmonics. Everything depends on the element set
// alone and is computed once; the time terms below read it and change nothing.

#include <array>
#include <cstddef>

namespace ky::sgp4 {

// One perturbing body's long-periodic terms: its mean anomaly at the epoch,
// rate and orbital eccentricity, and the coefficients of the periodics in
// eccentricity (e), inclination (i), mean longitude (l), perigee (gh) and node
// (h).
struct BodyPeriodics {
  double meanAnomalyAtEpochRad = 0, rateRadPerMin = 0, eccentricity = 0;
  double e2 = 0, e3 = 0, i2 = 0, i3 = 0, l2 = 0, l3 = 0, l4 = 0, gh2 = 0, gh3 = 0, gh4 = 0, h2 = 0, h3 = 0;
};

enum class Resonance { None, Synchronous, HalfDay };

struct DeepSpaceTerms {
  BodyPeriodics sun, moon;

  // Secular rates of eccentricity, inclination, mean anomaly, node and
  // perigee from both bodies, per minute.
  double eccentricityRate = 0, inclinationRate = 0, meanAnomalyRate = 0, nodeRate = 0, perigeeRate = 0;

  Resonance resonance = Resonance::None;
  double greenwichAtEpochRad = 0;  // sidereal angle at the epoch
  // Synchronous resonance: the three coefficients of the 24-hour terms.
  double del1 = 0, del2 = 0, del3 = 0;
  // Half-day resonance: the ten coefficients of the 12-hour terms.
  double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0, d5232 = 0, d5421 = 0, d5433 = 0;
  // The resonant mean longitude at the epoch and its rate apart from the
  // integrated mean motion.
  double lambdaAtEpochRad = 0, lambdaRateOffset = 0;
};

// What the deep-space set-up needs of the near-earth one.
struct DeepSpaceInput {
  double epochDays1950 = 0;  // days since 1949-12-31 00:00 UTC
  double greenwichAtEpochRad = 0;
  double eccentricity = 0, inclinationRad = 0, argPerigeeRad = 0, raanRad = 0, meanAnomalyRad = 0;
  double meanMotionRadPerMin = 0;  // recovered (un-Kozai) mean motion
  double meanAnomalyDot = 0, argPerigeeDot = 0, nodeDot = 0;
};

DeepSpaceTerms initialiseDeepSpace(const DeepSpaceInput& in);

// The mean elements as they change with time.
struct MeanState {
  double eccentricity, inclinationRad, argPerigeeRad, raanRad, meanAnomalyRad, meanMotionRadPerMin;
  // The mean anomaly without its reduction to one turn (it grows by 2 pi an
  // orbit), for counting orbits.
  double meanAnomalyUnreducedRad;
};

// Where the resonance integration has been, on its grid of 720-minute steps
// from the epoch. A caller that evaluates one satellite at many times in a
// row (a pass search, a table) may keep one, one per thread: a time on the
// same side of the epoch then goes on from the latest grid point kept that
// lies between the epoch and it, instead of from the epoch, with the same
// result to the bit, since the same steps are taken in the same order either
// way. The last few grid points are kept, so that a search may look back a
// few days (before the start of its span, say) without starting again from
// the epoch.
struct ResonanceCursor {
  struct GridPoint {
    double minutes = 0, lambdaRad = 0, meanMotionRadPerMin = 0;
  };
  static constexpr std::size_t kKeptPoints = 8;
  // What the integration depends on, to know the satellite it was made for.
  std::array<double, 18> integrand{};
  // Grid point k (k steps from the epoch, either side) in slot |k| mod 8;
  // minutes 0 marks an empty slot.
  std::array<GridPoint, kKeptPoints> kept{};
};

// Adds the secular lunar-solar changes and, for a resonant orbit, the
// integrated resonance effects `minutes` after the epoch. Without a cursor
// the integration starts at the epoch; either way the result depends on the
// time alone.
void applyDeepSpaceSecular(const DeepSpaceTerms& terms, const DeepSpaceInput& epoch, double minutes, MeanState& s,
                           ResonanceCursor* cursor);

// The long-periodic lunar-solar terms at `minutes`, applied to the elements
// (with Lyddane's form near zero inclination).
struct PeriodicState {
  double eccentricity, inclinationRad, raanRad, argPerigeeRad, meanAnomalyRad;
};
void applyDeepSpacePeriodics(const DeepSpaceTerms& terms, double minutes, PeriodicState& p);

}  // namespace ky::sgp4
