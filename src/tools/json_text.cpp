// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/json_text.h"

#include <cmath>
#include <cstdio>

#include "format/decimal_text.h"
#include "tools/element_epoch.h"
#include "tools/utc_time.h"

namespace ky {

std::string jsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string jsonNumber(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  if (std::round(value * scale) == 0) value = 0;
  return fixedText(value, decimals);
}

std::string utcSecondText(UtcInstant instant) {
  return utcText(wholeUnixSecondOf(plusMillis(instant, kMillisPerSecond / 2)));
}

std::string jsonStation(const StationSettings& s) {
  return "\"station\":{\"latitude_deg\":" + jsonNumber(s.latitudeDeg, 4) +
         ",\"longitude_deg\":" + jsonNumber(s.longitudeDeg, 4) + ",\"height_m\":" + jsonNumber(s.heightM, 1) + "}";
}

std::string jsonElementEpoch(const NamedElementSet& set, UtcInstant at) {
  const std::optional<UtcInstant> epoch = epochInstantOf(set);
  if (!epoch) return "\"element_epoch_utc\":null,\"element_age_days\":null";
  return "\"element_epoch_utc\":" + jsonString(utcSecondText(*epoch)) +
         ",\"element_age_days\":" + jsonNumber(elementAgeDays(*epoch, at), 3);
}

}  // namespace ky
