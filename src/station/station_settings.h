#pragma once
#include <cstdint>
#include <string>

#include "orbit/station_position.h"

namespace ky {

// Everything the operator sets, in the order of the settings file.
struct StationSettings {
  float latitudeDeg = 0;
  float longitudeDeg = 0;
  float heightM = 0;
  std::string satelliteName;
  std::string elementFileName;
  float downlinkMHz = 0;
  float uplinkMHz = 0;
  // The port's base I/O address, 0 to 65535 (plug-in cards sit above 32767).
  std::uint16_t lptAddress = 0;
  float restElevationDeg = 0;
  float restAzimuthDeg = 0;
  float elevationMinDeg = 0;
  float elevationMaxDeg = 0;
  float azimuthMinDeg = 0;
  float azimuthMaxDeg = 0;
  float rotatorStepDeg = 0;
  float dopplerStepHz = 0;
  float meterSpanKHz = 0;
  std::int16_t rotatorEnabled = 0;
  // Values 19 to 21 of the file, written only when one of them is set: the
  // rotator and radio links and the address element files are fetched from.
  std::string rotatorAddress;
  std::string radioAddress;
  std::string elementsUrl;
};

inline StationPosition stationPosition(const StationSettings& settings) {
  return {settings.latitudeDeg, settings.longitudeDeg, settings.heightM};
}

}  // namespace ky
