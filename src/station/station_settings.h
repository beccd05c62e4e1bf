// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "orbit/station_position.h"

namespace ky {

// Everything the operator sets, in the order of the settings file
// (station/settings_table.h has a row for each, with its default and the
// range or length the program can use).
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
  // Values 19 to 23 of the file, written only when one of them (or of the
  // values after them) is set: the
  // rotator and radio links, the address element files are fetched from, the
  // orbit model ("SGP4", or empty for the classic one) and the satellites of
  // the pass schedule (names separated by commas).
  std::string rotatorAddress;
  std::string radioAddress;
  std::string elementsUrl;
  std::string orbitModel;
  std::string favouriteSatellites;
  // Values 24 to 34, each written only when it or a later one differs from
  // its default (so a line that leaves them all at their defaults reads as
  // before):
  // the transmitter data of the satellites, the file (empty: transmitters.json)
  // and the address it is fetched from (empty: the SatNOGS DB's);
  std::string transmittersFile;
  std::string transmittersUrl;
  // the receive and transmit converters' offsets (a downconverting LNB of
  // 9750 MHz, a transverter), MHz to the hertz, and the radio's calibration;
  double receiveConverterMHz = 0;
  double transmitConverterMHz = 0;
  float radioCalibrationHz = 0;
  // the transmit radio's Hamlib address when it is a second radio;
  std::string transmitRadioAddress;
  // tones a minute before AOS, at AOS and at LOS: 1 on, 0 off;
  std::int16_t aosTones = 1;
  // UT1 - UTC, seconds, for the earth's rotation under SGP4;
  float ut1MinusUtcS = 0;
  // the antenna's half-power beamwidth and the rotator's speeds, for the
  // planning of the ways a rotator on a link takes a pass.
  float beamwidthDeg = 30;
  float azimuthSpeedDegS = 6;
  float elevationSpeedDegS = 6;
};

// A Hamlib rotator address is set ("h" on the F3 page): the rotator's limits
// are in its own degrees, as its controller counts them, and may reach past
// the port converters' 0..360 and 0..90.
inline bool hasRotatorAddress(const StationSettings& settings) { return !settings.rotatorAddress.empty(); }

inline StationPosition stationPosition(const StationSettings& settings) {
  return {settings.latitudeDeg, settings.longitudeDeg, settings.heightM, settings.ut1MinusUtcS};
}

}  // namespace ky
