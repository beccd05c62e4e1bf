// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/json_text.h"

#include <cmath>
#include <cstdio>

#include "ephemeris/element_epoch.h"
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
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string utcSecondText(UtcInstant instant) {
  return utcText(wholeUnixSecondOf(plusMillis(instant, kMillisPerSecond / 2)));
}

std::string jsonStation(const StationSettings& s) {
  return "\"station\":{\"latitude_deg\":" + jsonNumber(s.latitudeDeg, 4) +
         ",\"longitude_deg\":" + jsonNumber(s.longitudeDeg, 4) + ",\"height_m\":" + jsonNumber(s.heightM, 1) + "}";
}

std::string jsonElementEpoch(const NamedElementSet& set, UtcInstant at, ModelChoice choice) {
  const std::optional<UtcInstant> epoch = elementEpochOf(choice, set);
  if (!epoch) return "\"element_epoch_utc\":null,\"element_age_days\":null";
  return "\"element_epoch_utc\":" + jsonString(utcSecondText(*epoch)) +
         ",\"element_age_days\":" + jsonNumber(elementAgeDays(*epoch, at), 3);
}

}  // namespace ky
