#include "screens/equipment_rules.h"

namespace ky {
namespace {

void atLeast(float& value, float lowest) {
  if (value < lowest) value = lowest;
}

void atMost(float& value, float highest) {
  if (value > highest) value = highest;
}

}  // namespace

void storeEquipmentReply(StationSettings& settings, EquipmentField field, double reply) {
  StationSettings& s = settings;
  const float stored = static_cast<float>(reply);
  switch (field) {
    case EquipmentField::RestElevation:
      s.restElevationDeg = stored;
      atLeast(s.restElevationDeg, s.elevationMinDeg);
      atMost(s.restElevationDeg, s.elevationMaxDeg);
      break;
    case EquipmentField::RestAzimuth:
      s.restAzimuthDeg = stored;
      atLeast(s.restAzimuthDeg, s.azimuthMinDeg);
      atMost(s.restAzimuthDeg, s.azimuthMaxDeg);
      break;
    case EquipmentField::ElevationMax:
      s.elevationMaxDeg = stored;
      atLeast(s.elevationMaxDeg, s.elevationMinDeg);
      atMost(s.elevationMaxDeg, 90);
      atLeast(s.elevationMaxDeg, 0);
      break;
    case EquipmentField::ElevationMin:
      s.elevationMinDeg = stored;
      atMost(s.elevationMinDeg, s.elevationMaxDeg);
      atMost(s.elevationMinDeg, 90);
      atLeast(s.elevationMinDeg, 0);
      break;
    case EquipmentField::AzimuthMax:
      s.azimuthMaxDeg = stored;
      atLeast(s.azimuthMaxDeg, s.azimuthMinDeg);
      atMost(s.azimuthMaxDeg, 360);
      atLeast(s.azimuthMaxDeg, 0);
      break;
    case EquipmentField::AzimuthMin:
      s.azimuthMinDeg = stored;
      atMost(s.azimuthMinDeg, s.azimuthMaxDeg);
      atMost(s.azimuthMinDeg, 360);
      atLeast(s.azimuthMinDeg, 0);
      break;
    case EquipmentField::RotatorStep:
      s.rotatorStepDeg = stored;
      atMost(s.rotatorStepDeg, 90);
      atLeast(s.rotatorStepDeg, 0);
      break;
    case EquipmentField::DopplerStep:
      s.dopplerStepHz = stored;
      atMost(s.dopplerStepHz, 100);
      atLeast(s.dopplerStepHz, 0);
      break;
    case EquipmentField::MeterScale:
      s.meterSpanKHz = stored;
      atMost(s.meterSpanKHz, 100);
      atLeast(s.meterSpanKHz, 1);
      s.meterSpanKHz = static_cast<float>(double(s.meterSpanKHz) * 2);
      break;
  }
}

void toggleRotatorEnabled(StationSettings& settings) {
  settings.rotatorEnabled = settings.rotatorEnabled == 0 ? 1 : 0;
}

}  // namespace ky
