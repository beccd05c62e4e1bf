// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "station/settings_table.h"
#include "station/station_settings.h"

namespace ky {

// The typed values of the equipment page. Each reply is stored in its field
// and brought into range by the field's steps in station/settings_table.h.
struct EquipmentPrompt {
  std::string_view key;   // the whole key code that asks for it
  std::string_view text;  // the prompt, printed before "? " (an angle's, before its range)
  float StationSettings::*field;
  // The field whose range the prompt names: "0...360 deg", or the
  // rotator's own, "-180...540 deg", with a rotator address. None for a
  // prompt that names no range.
  float StationSettings::*rangeNamed = nullptr;
  std::string_view rangeUnit = "deg";
  // Asked (and shown) only with a rotator address: what the pass planner
  // weighs the ways of a pass by. A key of two prompts asks both in turn.
  bool rotatorLinkOnly = false;
};

inline constexpr std::array<EquipmentPrompt, 12> kEquipmentPrompts{{
    {"1", "Resting pos. EL, ", &StationSettings::restElevationDeg, &StationSettings::elevationMaxDeg},
    {"2", "Resting pos. AZ, ", &StationSettings::restAzimuthDeg, &StationSettings::azimuthMaxDeg},
    {"3", "ELmax, ", &StationSettings::elevationMaxDeg, &StationSettings::elevationMaxDeg},
    {"4", "ELmin, ", &StationSettings::elevationMinDeg, &StationSettings::elevationMinDeg},
    {"5", "AZmax, ", &StationSettings::azimuthMaxDeg, &StationSettings::azimuthMaxDeg},
    {"6", "AZmin, ", &StationSettings::azimuthMinDeg, &StationSettings::azimuthMinDeg},
    {"7", "min. step / deg", &StationSettings::rotatorStepDeg},
    {"8", "Correction step / Hz ", &StationSettings::dopplerStepHz},
    {"9", "Meter scale +/- kHz ", &StationSettings::meterSpanKHz},
    {"b", "Beamwidth, ", &StationSettings::beamwidthDeg, &StationSettings::beamwidthDeg, "deg", true},
    {"v", "AZ speed, ", &StationSettings::azimuthSpeedDegS, &StationSettings::azimuthSpeedDegS, "deg/s", true},
    {"v", "EL speed, ", &StationSettings::elevationSpeedDegS, &StationSettings::elevationSpeedDegS, "deg/s", true},
}};

// Where the page shows the beamwidth ("b") and the two speeds ("v"), from
// column 10, only with a rotator address; blank without one.
inline constexpr int kBeamwidthRow = 15;
inline constexpr int kRotatorSpeedRow = 16;

// A range as the prompts name it: "0...360 deg", "-180...540 deg",
// "0.1...90 deg/s".
std::string rangeWithUnit(const SettingRange& range, std::string_view unit);
std::string degreeRangeText(const SettingRange& range);

// The prompt's text as the settings stand.
std::string equipmentPromptText(const EquipmentPrompt& prompt, const StationSettings& settings);

// "s" on the page: 0 becomes 1, anything else (also a hand-edited 2) 0.
void toggleRotatorEnabled(StationSettings& settings);

// "a" on the page: the pass tones off when they are on (1), else on.
void toggleAosTones(StationSettings& settings);

}  // namespace ky
