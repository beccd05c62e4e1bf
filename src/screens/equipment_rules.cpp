// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/equipment_rules.h"

#include <cmath>

namespace ky {

void toggleRotatorEnabled(StationSettings& settings) {
  settings.rotatorEnabled = settings.rotatorEnabled == 0 ? 1 : 0;
}

void toggleAosTones(StationSettings& settings) { settings.aosTones = settings.aosTones == 1 ? 0 : 1; }

std::string degreeRangeText(const SettingRange& range) {
  return std::to_string(std::lround(range.lowest)) + "..." + std::to_string(std::lround(range.highest)) + " deg";
}

std::string equipmentPromptText(const EquipmentPrompt& prompt, const StationSettings& settings) {
  std::string text(prompt.text);
  if (prompt.rangeNamed)
    if (const std::optional<SettingRange> range = rangeInForce(settings, prompt.rangeNamed))
      text += degreeRangeText(*range);
  return text;
}

}  // namespace ky
