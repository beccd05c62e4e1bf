// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "orbit/day_number.h"

namespace ky {

struct OrbitModel;

// One evaluated position of the satellite as seen from the station.
struct LookAngles {
  float azimuthDeg = 0;
  float elevationDeg = 0;
  float rangeKm = 0;
  float rangeRateKmS = 0;  // positive when the satellite recedes
  float subLatitudeDeg = 0;
  float subLongitudeDeg = 0;
  float heightKm = 0;
  float orbitNumber = 0;
  float meanAnomaly256 = 0;
};

// The position at clockNow + offsetDays. Its Doppler figures come from the
// range rate (radio/doppler.h). Throws OrbitFailure on a division by zero,
// overflow or invalid operation. When keplerPasses is given, it receives
// the number of Newton passes used.
LookAngles computeLookAngles(const OrbitModel& model, DayNumber clockNow, float offsetDays,
                             int* keplerPasses = nullptr);

}  // namespace ky
