// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/element_epoch.h"

#include <cmath>

#include "elements/two_line_elements.h"
#include "elements/two_line_format.h"
#include "ephemeris/ephemeris.h"
#include "orbit/element_set_lines.h"
#include "orbit/instant_look_angles.h"
#include "orbit/time_base.h"

namespace ky {

std::optional<UtcInstant> elementEpochOf(ModelChoice choice, const ElementSet& elements, std::string_view line1,
                                         std::string_view line2) {
  if (line1.empty()) return std::nullopt;
  if (modelInUse(choice, line1) == ModelChoice::Sgp4) {
    const TwoLineRead read = readTwoLineElements(line1, line2);
    if (!read.ok()) return std::nullopt;
    const TwoLineElements& e = read.elements;
    return UtcInstant{e.epochUnixDay * kMillisPerDay + std::llround(e.epochDayFraction * double(kMillisPerDay))};
  }
  const double dayOfYear = classicEpochDayOfYear(line1);
  const std::int64_t yearStartDay = unixDayOfNewYear(int(elements.epochYear));
  // Day 1.0 is the start of 1 January, hence the minus one.
  return UtcInstant{yearStartDay * kMillisPerDay + std::llround((dayOfYear - 1) * double(kMillisPerDay))};
}

std::optional<double> elementAgeDaysAt(ModelChoice choice, const ElementSet& elements, std::string_view line1,
                                       std::string_view line2, DayNumber now) {
  if (line1.empty()) return std::nullopt;
  if (modelInUse(choice, line1) == ModelChoice::Classic)
    return elementAgeDays(elements.epochYear, elements.epochDay, now);
  const std::optional<UtcInstant> epoch = elementEpochOf(choice, elements, line1, line2);
  if (!epoch) return std::nullopt;
  // An epoch later than now gives a negative age.
  return double(wholeSecondOfDayNumber(now).unixMillis - epoch->unixMillis) / double(kMillisPerDay);
}

}  // namespace ky
