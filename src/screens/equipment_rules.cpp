// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/equipment_rules.h"

#include <string>

namespace ky {

// Flips two settings in place and words the prompts, looking a range up at each call because it
// depends on the settings.
void toggleRotatorEnabled(StationSettings& settings) {
  settings.rotatorEnabled = settings.rotatorEnabled == 0 ? 1 : 0;
}

// The range with its unit, as the settings table writes ranges.
std::string rangeWithUnit(const SettingRange& range, std::string_view unit) {
  return rangeText(range) + " " + std::string(unit);
}

// A stray 2 becomes 1 here, but 0 in toggleRotatorEnabled.
void toggleAosTones(StationSettings& settings) { settings.aosTones = settings.aosTones == 1 ? 0 : 1; }

std::string degreeRangeText(const SettingRange& range) { return rangeWithUnit(range, "deg"); }

std::string equipmentPromptText(const EquipmentPrompt& prompt, const StationSettings& settings) {
  std::string text(prompt.text);
  // Key 7's prompt names no range and keeps its bare text, as does one whose lookup gives none.
  if (prompt.rangeNamed)
    if (const std::optional<SettingRange> range = rangeInForce(settings, prompt.rangeNamed))
      text += rangeWithUnit(*range, prompt.rangeUnit);
  return text;
}

}  // namespace ky
