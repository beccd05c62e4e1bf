// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/json_text.h"

#include <cmath>
#include <cstdio>

#include "format/decimal_text.h"
#include "ephemeris/element_epoch.h"
#include "tools/element_epoch.h"
#include "tools/utc_time.h"

namespace ky {

// Turns numbers, instants, stations and element epochs into the text and JSON keys that the
// commands share. decimalText clears a value that rounds to zero, so -0.04 with one decimal gives
// "0.0" and not "-0.0".
std::string decimalText(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  if (std::round(value * scale) == 0) value = 0;
  return fixedText(value, decimals);
}

std::string utcSecondText(UtcInstant instant) {
  return utcText(nearestUnixSecondOf(instant));
}

JsonValue stationJson(const StationSettings& s) {
  return JsonValue{{"latitude_deg", double(s.latitudeDeg)},
              {"longitude_deg", double(s.longitudeDeg)},
              {"height_m", double(s.heightM)}};
}

void addElementEpoch(JsonValue& object, const NamedElementSet& set, UtcInstant at, ModelChoice choice) {
  const std::optional<UtcInstant> epoch = elementEpochOf(choice, set);
  // Both keys are written even without an epoch, as null, so the object has the same keys either
  // way.
  if (!epoch) {
    object["element_epoch_utc"] = nullptr;
    object["element_age_days"] = nullptr;
    return;
  }
  object["element_epoch_utc"] = utcSecondText(*epoch);
  object["element_age_days"] = elementAgeDays(*epoch, at);
}

}  // namespace ky
