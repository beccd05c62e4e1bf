// SPDX-License-Identifier: GPL-3.0-or-later
#include "sgp4/orbit_reach.h"

#include <algorithm>
#include <cmath>

#include "sgp4/mean_orbit.h"
#include "sgp4/wgs72.h"

namespace ky::sgp4 {

OrbitReach orbitReachAt(const Satellite& s, double minutes, ResonanceCursor* cursor) {
  OrbitReach reach;
  const MeanOrbit mean = meanOrbitAt(s, minutes, cursor);
  if (mean.error != Error::None) {
    reach.error = mean.error;
    return reach;
  }
  const double am = mean.axisRadii;
  const double e = mean.p.eccentricity;
  // The drag term of the mean eccentricity swings with the mean anomaly by
  // up to B* C5 (1 + |sin M0|) either way about its value now.
  const double dragSwing = s.simplifiedDrag ? 0.0 : std::fabs(s.bstar * s.c5) * (1.0 + std::fabs(s.sinM0));
  reach.lowestMeanEccentricity = mean.meanEccentricity - dragSwing;
  reach.highestMeanEccentricity = mean.meanEccentricity + dragSwing;
  // The long-period term moves the eccentricity vector by aycof / p.
  const double eHigh = e + dragSwing;
  const double eAll = eHigh + std::fabs(mean.aycof) / std::max(am * (1.0 - eHigh * eHigh), 1e-12);
  if (!(eAll < 1.0) || !(am > 0.0)) {
    reach.nearestRadii = 0;
    reach.farthestRadii = std::isfinite(am) ? am * 2.0 : am;
    return reach;
  }
  // The short-period terms of the radius: at most 3/4 J2 / p (1 + e) of the
  // mean distance, and J2 / (4 p).
  const double pl = am * (1.0 - eAll * eAll);
  const double shortPeriod = 0.75 * kJ2 / (pl * pl) * am * (1.0 + eAll) * 2.0 + 0.25 * kJ2 / pl;
  reach.nearestRadii = am * (1.0 - eAll) - shortPeriod;
  reach.farthestRadii = am * (1.0 + eAll) + shortPeriod;
  return reach;
}

}  // namespace ky::sgp4
