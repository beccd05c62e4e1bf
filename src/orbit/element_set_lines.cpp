// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/element_set_lines.h"

#include <cmath>

#include "elements/two_line_format.h"

namespace ky {

namespace {

// Reads the classic elements from fixed columns of the two lines. parseElementLines() takes the
// number each field begins with as a double and narrows it to 32 bits, the packed epoch excepted.
// It reports no failure and leaves the name empty, so a caller has to pass the result to
// hasFiniteFields() to learn of a field too large for a float.
float floatIn(std::string_view line, const TwoLineField& field) { return float(leadingNumberIn(columnsOf(line, field))); }

}  // namespace

ElementSet parseElementLines(std::string_view line1, std::string_view line2) {
  ElementSet e;
  e.catalogNumber = floatIn(line1, tle::kCatalogueNumber1);
  e.epochPacked = leadingNumberIn(columnsOf(line1, tle::kEpoch));
  // The digits 24 give 2024 and 99 gives 2099; no value falls in the 1900s.
  e.epochYear = float(leadingNumberIn(columnsOf(line1, tle::kEpochYear)) + 2000);
  e.epochDay = floatIn(line1, tle::kEpochDay);
  e.decayRevPerDay2 = floatIn(line1, tle::kMeanMotionDot);
  e.elementSetNumber = floatIn(line1, tle::kElementSetNumber);
  e.inclinationDeg = floatIn(line2, tle::kInclination);
  e.raanDeg = floatIn(line2, tle::kRaan);
  // The columns hold only the digits after an implied decimal point: 0006703 is read as 6703 and
  // becomes 0.0006703.
  e.eccentricity = float(leadingNumberIn(columnsOf(line2, tle::kEccentricity)) / 1e7);
  e.argPerigeeDeg = floatIn(line2, tle::kArgPerigee);
  e.meanAnomalyDeg = floatIn(line2, tle::kMeanAnomaly);
  e.meanMotionRevPerDay = floatIn(line2, tle::kMeanMotion);
  e.epochOrbit = floatIn(line2, tle::kRevolutionNumber);
  return e;
}

bool hasFiniteFields(const ElementSet& e) {
  // Widening to double keeps an infinity as it is and lets the 64-bit packed epoch share the list.
  for (double field : {double(e.catalogNumber), e.epochPacked, double(e.epochYear), double(e.epochDay),
                       double(e.decayRevPerDay2), double(e.elementSetNumber), double(e.inclinationDeg),
                       double(e.raanDeg), double(e.eccentricity), double(e.argPerigeeDeg),
                       double(e.meanAnomalyDeg), double(e.meanMotionRevPerDay), double(e.epochOrbit)})
    if (!std::isfinite(field)) return false;
  return true;
}

// Between days 256 and 366 neighbouring floats lie about 2.6 seconds apart, too coarse for showing
// the time of the epoch.
double classicEpochDayOfYear(std::string_view line1) { return leadingNumberIn(columnsOf(line1, tle::kEpochDay)); }

}  // namespace ky
