// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/sun_elements.h"

namespace ky {

ElementSet sunElementSet() {
  ElementSet sun;
  sun.epochYear = 1995;  // a full year: no 2000 added
  sun.epochDay = 80.09236f;  // 21 March 1995, 02:13 UTC
  sun.decayRevPerDay2 = 0;
  sun.inclinationDeg = 23.44f;  // obliquity of the ecliptic
  sun.raanDeg = 0;
  sun.eccentricity = 0;
  sun.argPerigeeDeg = 282.87f;
  sun.meanAnomalyDeg = 75.2803f;
  sun.meanMotionRevPerDay = 0.0027379093f;
  sun.epochOrbit = 0;
  return sun;
}

void applySunElementSet(ElementSet& elements) {
  ElementSet sun = sunElementSet();
  sun.catalogNumber = elements.catalogNumber;
  sun.elementSetNumber = elements.elementSetNumber;
  sun.epochPacked = elements.epochPacked;
  // Must come last, since it overwrites the three fields that were just read from elements.
  elements = sun;
}

}  // namespace ky
