#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "station/station_settings.h"

namespace ky {

// The typed values of the equipment page. Each reply is stored in its field
// and brought into range by the field's steps in station/settings_table.h.
struct EquipmentPrompt {
  std::string_view key;   // the whole key code that asks for it
  std::string_view text;  // the prompt, printed before "? "
  float StationSettings::*field;
};

inline constexpr std::array<EquipmentPrompt, 9> kEquipmentPrompts{{
    {"1", "Resting pos. EL, 0...90 deg", &StationSettings::restElevationDeg},
    {"2", "Resting pos. AZ, 0...360 deg", &StationSettings::restAzimuthDeg},
    {"3", "ELmax, 0...90 deg", &StationSettings::elevationMaxDeg},
    {"4", "ELmin, 0...90 deg", &StationSettings::elevationMinDeg},
    {"5", "AZmax, 0...360 deg", &StationSettings::azimuthMaxDeg},
    {"6", "AZmin, 0...360 deg", &StationSettings::azimuthMinDeg},
    {"7", "min. step / deg", &StationSettings::rotatorStepDeg},
    {"8", "Correction step / Hz ", &StationSettings::dopplerStepHz},
    {"9", "Meter scale +/- kHz ", &StationSettings::meterSpanKHz},
}};

// "s" on the page: 0 becomes 1, anything else (also a hand-edited 2) 0.
void toggleRotatorEnabled(StationSettings& settings);

}  // namespace ky
