// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/kepler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orbit/orbit_constants.h"

namespace ky {
namespace {

// The Kepler solver is tested for its answer and for the number of passes it takes. This helper
// finds the highest count over 10000 mean anomalies spread evenly around one turn, and the tests
// then cover the circular case, the equation itself and inputs on which the iteration does not
// settle.
int mostPasses(float eccentricity) {
  int most = 0;
  for (int i = 0; i < 10000; ++i) {
    const float M = float(i * (2 * double(kPi) / 10000));
    most = std::max(most, solveKepler(M, eccentricity).passes);
  }
  return most;
}

TEST(Kepler, PassCountsByEccentricity) {
  const struct {
    float eccentricity;
    int most;
  } cases[] = {{0, 1}, {0.009f, 2}, {0.79f, 5}, {0.97f, 8}};
  for (const auto& c : cases) EXPECT_LE(mostPasses(c.eccentricity), c.most) << c.eccentricity;
  // At least one pass is always counted, even when nothing needs correcting.
  EXPECT_EQ(mostPasses(0), 1);
}

TEST(Kepler, CircularOrbitStopsAtOnceWithTheMeanAnomaly) {
  const KeplerSolution k = solveKepler(1.25f, 0);
  EXPECT_EQ(k.passes, 1);
  EXPECT_EQ(k.eccentricAnomalyRad, 1.25f);
  // Newton's divisor is 1 - e cos E, which is 1 for a circle.
  EXPECT_EQ(k.denominator, 1);
}

TEST(Kepler, SolvesTheEquation) {
  const float M = 2.0f, e = 0.7f;
  const KeplerSolution k = solveKepler(M, e);
  // Putting the result back into E - e sin E must return the mean anomaly.
  EXPECT_NEAR(k.eccentricAnomalyRad - e * std::sin(double(k.eccentricAnomalyRad)), M, 2e-5);
  // The cosine belongs to the estimate before the last correction.
  EXPECT_NEAR(k.cosE, std::cos(double(k.eccentricAnomalyRad)), 1e-5);
}

TEST(Kepler, AnIterationThatNeverSettlesStopsAtTheBound) {
  // Newton from the mean anomaly wanders here without end in 32 bits.
  const KeplerSolution k = solveKepler(0.139486715f, 0.978477478f);
  EXPECT_EQ(k.passes, kKeplerPassLimit);
  EXPECT_TRUE(std::isfinite(k.eccentricAnomalyRad));
  const KeplerSolution nearOne = solveKepler(0.001f, 0.9999f);
  // Only the bound is required here; the iteration may settle earlier.
  EXPECT_LE(nearOne.passes, kKeplerPassLimit);
}

}  // namespace
}  // namespace ky
