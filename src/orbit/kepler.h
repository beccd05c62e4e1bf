#pragma once

namespace ky {

// Newton's iteration for the eccentric anomaly, 32-bit stored at each step.
// cosE, sinE and denominator (1 - e cos E) belong to the estimate before the
// last correction, as the position formulas use them.
struct KeplerSolution {
  float eccentricAnomalyRad = 0;
  float cosE = 0;
  float sinE = 0;
  float denominator = 0;
  int passes = 0;
};

// Stops when the correction is below kKeplerTolerance, or after
// kKeplerPassLimit passes with the last estimate.
KeplerSolution solveKepler(float meanAnomalyRad, float eccentricity);

}  // namespace ky
