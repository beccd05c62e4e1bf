// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "orbit/station_position.h"

namespace ky {

// Everything the operator sets, in the order of the settings file
// (station/settings_table.h has a row for each).
struct StationSettings {
  float latitudeDeg = 0;
  float longitudeDeg = 0;
  float heightM = 0;
  std::string satelliteName;
  std::string elementFileName;
  // The frequencies as typed, to the hertz; the classic model's Doppler
  // figures take them as 32-bit floats.
  double downlinkMHz = 0;
  double uplinkMHz = 0;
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
  // Values 19 to 23 of the file, written only when one of them is set: the
  // rotator and radio links, the address element files are fetched from, the
  // orbit model ("SGP4", or empty for the classic one) and the satellites of
  // the pass schedule (names separated by commas).
  std::string rotatorAddress;
  std::string radioAddress;
  std::string elementsUrl;
  std::string orbitModel;
  std::string favouriteSatellites;
};

// A Hamlib rotator address is set ("h" on the F3 page): the rotator's limits
// are in its own degrees, as its controller counts them, and may reach past
// the port converters' 0..360 and 0..90.
inline bool hasRotatorAddress(const StationSettings& settings) { return !settings.rotatorAddress.empty(); }

inline StationPosition stationPosition(const StationSettings& settings) {
  return {settings.latitudeDeg, settings.longitudeDeg, settings.heightM};
}

}  // namespace ky
