// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cmath>

#include "orbit/orbit_constants.h"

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
// kKeplerPassLimit passes with the last estimate. Inline: it sits on the
// longest chain of every position evaluation.
inline KeplerSolution solveKepler(float meanAnomalyRad, float eccentricity) {
  const double M = meanAnomalyRad;
  const double e = eccentricity;
  KeplerSolution k;
  float EA = meanAnomalyRad;
  float D;
  do {
    k.cosE = float(std::cos(double(EA)));
    k.sinE = float(std::sin(double(EA)));
    k.denominator = float(1 - e * k.cosE);
    D = float((EA - e * k.sinE - M) / k.denominator);
    EA = float(double(EA) - D);
    ++k.passes;
  } while (!(std::fabs(D) < kKeplerTolerance) && k.passes < kKeplerPassLimit);
  k.eccentricAnomalyRad = EA;
  return k;
}

}  // namespace ky
