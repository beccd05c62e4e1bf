// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/element_epoch.h"

#include <cmath>
#include <vector>

#include "ephemeris/element_epoch.h"
#include "format/decimal_text.h"
#include "tools/json_text.h"
#include "tools/utc_time.h"

namespace ky {

// Measures how far element epochs lie from a start instant and words one warning about the distant
// ones. The age is positive when the epoch is earlier. staleElementsWarning skips sets without an
// epoch, counts the stale ones and remembers the first, so that a single one can be named.
double elementAgeDays(UtcInstant epoch, UtcInstant at) {
  return double(at.unixMillis - epoch.unixMillis) / double(kMillisPerDay);
}

std::string staleElementsWarning(const std::vector<NamedElementSet>& sets, UtcInstant start, ModelChoice choice) {
  std::size_t stale = 0;
  const NamedElementSet* first = nullptr;
  double firstAge = 0;
  for (const NamedElementSet& set : sets) {
    const std::optional<UtcInstant> epoch = elementEpochOf(choice, set);
    if (!epoch) continue;
    const double age = elementAgeDays(*epoch, start);
    // An epoch 45 days after the start has age -45 and counts too; exactly 30 does not.
    if (std::abs(age) <= kStaleElementDays) continue;
    if (++stale == 1) {
      first = &set;
      firstAge = age;
    }
  }
  if (stale == 0) return {};
  if (stale == 1) {
    // The set was counted only after the same call gave an epoch.
    const UtcInstant epoch = *elementEpochOf(choice, *first);
    return "the element set of " + first->name + " (epoch " + utcSecondText(epoch) + ") is " +
           fixedText(std::abs(firstAge), 1) + " days " + (firstAge > 0 ? "older than" : "newer than") +
           " the start: its positions may be far off";
  }
  return std::to_string(stale) + " of " + std::to_string(sets.size()) + " element sets are more than " +
         std::to_string(int(kStaleElementDays)) + " days from the start: their positions may be far off";
}

}  // namespace ky
