// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/equipment_rules.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace ky {

void toggleRotatorEnabled(StationSettings& settings) {
  settings.rotatorEnabled = settings.rotatorEnabled == 0 ? 1 : 0;
}

namespace {

std::string rangeEnd(double value) {
  const long tenths = std::lround(value * 10);
  if (tenths % 10 == 0) return std::to_string(tenths / 10);
  return std::string(tenths < 0 ? "-" : "") + std::to_string(std::labs(tenths) / 10) + "." +
         std::to_string(std::labs(tenths) % 10);
}

}  // namespace

std::string rangeText(const SettingRange& range, std::string_view unit) {
  return rangeEnd(range.lowest) + "..." + rangeEnd(range.highest) + " " + std::string(unit);
}

std::string degreeRangeText(const SettingRange& range) { return rangeText(range, "deg"); }

std::string equipmentPromptText(const EquipmentPrompt& prompt, const StationSettings& settings) {
  std::string text(prompt.text);
  if (prompt.rangeNamed)
    if (const std::optional<SettingRange> range = rangeInForce(settings, prompt.rangeNamed))
      text += rangeText(*range, prompt.rangeUnit);
  return text;
}

}  // namespace ky
