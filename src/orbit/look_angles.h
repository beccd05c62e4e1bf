#pragma once

namespace ky {

// One evaluated position of the satellite as seen from the station.
struct LookAngles {
  float azimuthDeg = 0;
  float elevationDeg = 0;
  float rangeKm = 0;
  float rangeRateKmS = 0;
  float dopplerKHz = 0;
  float subLatitudeDeg = 0;
  float subLongitudeDeg = 0;
  float heightKm = 0;
  float orbitNumber = 0;
  float meanAnomaly256 = 0;
};

}  // namespace ky
