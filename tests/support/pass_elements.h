// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Element sets of real passes the rotator tests and benchmarks plan: the
// ISS of January 2018 (tests/data/tracking/iss_2018.tle) and KYSAT-SSO, a
// sun-synchronous satellite of June 2026 (tests/data/passes/pass_sets.tle),
// whose passes run from north-north-east to south-south-west.
#include "orbit/element_set.h"

namespace ky {

inline ElementSet issOf2018() {
  ElementSet e;
  e.epochYear = 2018;
  e.epochDay = 21.55515100f;
  e.decayRevPerDay2 = 0.00001866f;
  e.inclinationDeg = 51.6426f;
  e.raanDeg = 29.7007f;
  e.eccentricity = 0.0003601f;
  e.argPerigeeDeg = 31.5695f;
  e.meanAnomalyDeg = 115.4466f;
  e.meanMotionRevPerDay = 15.54192646f;
  e.epochOrbit = 9571;
  return e;
}

inline ElementSet sunSynchronousOf2026() {
  ElementSet e;
  e.epochYear = 2026;
  e.epochDay = 171.75f;
  e.decayRevPerDay2 = 0.0000012f;
  e.inclinationDeg = 98.6f;
  e.raanDeg = 143.2f;
  e.eccentricity = 0.0012f;
  e.argPerigeeDeg = 88.1f;
  e.meanAnomalyDeg = 272.1f;
  e.meanMotionRevPerDay = 14.25f;
  e.epochOrbit = 4321;
  return e;
}

}  // namespace ky
