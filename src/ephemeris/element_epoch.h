// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string_view>

#include "ephemeris/model_choice.h"
#include "orbit/day_number.h"
#include "orbit/element_set.h"
#include "orbit/named_element_set.h"
#include "orbit/utc_instant.h"

namespace ky {

// The epoch of a set as the model that computes it with `choice` reads it,
// to the millisecond: for SGP4 the year by the two-digit rule (a 1998 set is
// of 1998) and the day as its columns give it, none when SGP4 cannot read
// the lines; for the classic model 2000 plus the two digits and the day as
// the classic reading takes it. None for the sun, which has no epoch.
std::optional<UtcInstant> elementEpochOf(ModelChoice choice, const ElementSet& elements, std::string_view line1,
                                         std::string_view line2);
inline std::optional<UtcInstant> elementEpochOf(ModelChoice choice, const NamedElementSet& set) {
  return elementEpochOf(choice, set.elements, set.line1, set.line2);
}

// How old the set is at `now`, in days, under the model `choice` computes
// it with: the classic model's age as the main screen has always shown it
// (from its 32-bit epoch), SGP4's from the epoch above. None for the sun.
std::optional<double> elementAgeDaysAt(ModelChoice choice, const ElementSet& elements, std::string_view line1,
                                       std::string_view line2, DayNumber now);

}  // namespace ky
