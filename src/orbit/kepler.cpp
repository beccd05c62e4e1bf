/*
 * Finds E with E - e sin E = M by repeated correction, starting from E = M.
 */
#include "orbit/kepler.h"

#include <cmath>

#include "orbit/orbit_constants.h"

namespace ky {

KeplerSolution solveKepler(float meanAnomalyRad, float eccentricity) {
  const double M = meanAnomalyRad;
  const double e = eccentricity;
  KeplerSolution k;
  float EA = meanAnomalyRad;
  float D;
  // With e = 0 the first correction is 0, so one pass ends the loop.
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
