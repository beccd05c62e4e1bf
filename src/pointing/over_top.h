// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pointing/sky_sample.h"

namespace ky {

// A rotator whose elevation runs to 180 can take a high pass over the top:
// the azimuth turned once, before AOS, to the vertical plane the pass lies
// closest to, and the elevation run from the AOS horizon over the zenith to
// the far horizon, so that the azimuth never has to follow the fast swing of
// the satellite's azimuth near the zenith.

// The azimuth of the vertical plane that fits the pass best (the least sum
// of squares of the samples' distances from it), on the side of its first
// sample. A pass through the zenith gives its AOS azimuth.
double overTopPlaneAzimuthDeg(const PassSamples& samples);

// The antenna's angles over the top for the satellite at azimuthDeg /
// elevationDeg: the elevation runs from 0 on the plane's side over 90 to
// 180 on the far side; the azimuth stays near the plane's, following the
// satellite across the plane only where its elevation is not near 90 (the
// deflection never larger than the satellite's angle from the plane, and 0
// at the zenith, so it turns slowly and through the top without a jump).
// The elevation is the best for that azimuth. The azimuth is not yet counted
// in any turn: it may lie a little below 0 or past 360.
struct OverTopAngles {
  double azimuthDeg = 0;
  double elevationDeg = 0;
};
OverTopAngles overTopAngles(double planeAzimuthDeg, double azimuthDeg, double elevationDeg);

}  // namespace ky
