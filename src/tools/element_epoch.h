// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ephemeris/model_choice.h"
#include "orbit/named_element_set.h"
#include "orbit/utc_instant.h"

namespace ky {

// Days from the epoch to `at` (negative before it).
double elementAgeDays(UtcInstant epoch, UtcInstant at);

// Further than this from the start, a set's predictions are not to be trusted.
inline constexpr double kStaleElementDays = 30;

// The warning line (without the prefix) when the start lies more than 30
// days from the epochs of the sets (as the model `choice` computes them
// with reads them, ephemeris/element_epoch.h), else "": the set's name, its
// epoch and its age for one set, a count for several.
std::string staleElementsWarning(const std::vector<NamedElementSet>& sets, UtcInstant start, ModelChoice choice);

}  // namespace ky
