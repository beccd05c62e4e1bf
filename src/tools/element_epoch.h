// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "orbit/named_element_set.h"
#include "orbit/utc_instant.h"

namespace ky {

// The epoch of an element set as an instant: the year as the orbit model
// takes it and the day of the year from the packed epoch's 64 bits, to the
// millisecond. None for the sun, whose set has no epoch.
std::optional<UtcInstant> epochInstantOf(const NamedElementSet& set);

// Days from the epoch to `at` (negative before it).
double elementAgeDays(UtcInstant epoch, UtcInstant at);

// Further than this from the start, a set's predictions are not to be trusted.
inline constexpr double kStaleElementDays = 30;

// The warning line (without the prefix) when the start lies more than 30
// days from the epochs of the sets, else "": the set's name, its epoch and
// its age for one set, a count for several.
std::string staleElementsWarning(const std::vector<NamedElementSet>& sets, UtcInstant start);

}  // namespace ky
