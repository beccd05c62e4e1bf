#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "station/station_settings.h"

namespace ky {

// The typed values of the equipment page, each with its own range steps.
enum class EquipmentField {
  RestElevation,
  RestAzimuth,
  ElevationMax,
  ElevationMin,
  AzimuthMax,
  AzimuthMin,
  RotatorStep,
  DopplerStep,
  MeterScale
};

struct EquipmentPrompt {
  std::string_view key;   // the whole key code that asks for it
  std::string_view text;  // the prompt, printed before "? "
  EquipmentField field;
};

inline constexpr std::array<EquipmentPrompt, 9> kEquipmentPrompts{{
    {"1", "Resting pos. EL, 0...90 deg", EquipmentField::RestElevation},
    {"2", "Resting pos. AZ, 0...360 deg", EquipmentField::RestAzimuth},
    {"3", "ELmax, 0...90 deg", EquipmentField::ElevationMax},
    {"4", "ELmin, 0...90 deg", EquipmentField::ElevationMin},
    {"5", "AZmax, 0...360 deg", EquipmentField::AzimuthMax},
    {"6", "AZmin, 0...360 deg", EquipmentField::AzimuthMin},
    {"7", "min. step / deg", EquipmentField::RotatorStep},
    {"8", "Correction step / Hz ", EquipmentField::DopplerStep},
    {"9", "Meter scale +/- kHz ", EquipmentField::MeterScale},
}};

// Stores the operator's reply in its field, then brings the field into range
// step by step in a fixed order. The meter scale is typed as the half span
// ("+-" kHz) and stored as the full span. Changing a limit never moves the
// resting position; only its own entries clamp it.
void storeEquipmentReply(StationSettings& settings, EquipmentField field, double reply);

// "s" on the page: 0 becomes 1, anything else (also a hand-edited 2) 0.
void toggleRotatorEnabled(StationSettings& settings);

}  // namespace ky
