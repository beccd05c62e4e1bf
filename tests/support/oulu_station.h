// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station of the worked examples, Oulu in Finland, with the element set
// and frequencies they are computed for (the element set is also
// tests/data/elements/worked_example.txt), and the settings line the program
// writes when it starts without a settings file.
#include "orbit/element_set.h"
#include "station/station_settings.h"

namespace ky {

inline constexpr char kDefaultSettingsLine[] =
    "65.05,25.5,10,\"AO-40\",\"nasa.all\",0,0,0,0,0,0,0,0,0,0,10,10,0";

// Oulu: 65.05 N, 25.50 E, at `heightM` metres; everything else as a fresh
// settings record has it.
inline StationSettings ouluStation(float heightM = 0) {
  StationSettings s;
  s.latitudeDeg = 65.05f;
  s.longitudeDeg = 25.50f;
  s.heightM = heightM;
  return s;
}

// Oulu with the worked examples' downlink and uplink.
inline StationSettings workedExampleStation() {
  StationSettings s = ouluStation();
  s.downlinkMHz = 437.8f;
  s.uplinkMHz = 145.99f;
  return s;
}

// The worked examples' low orbit; `eccentricity` and the mean motion can be
// changed for a high elliptic one.
inline ElementSet workedExampleElements(float eccentricity = 0.0005f, float meanMotionRevPerDay = 15.5f) {
  ElementSet e;
  e.epochYear = 2026;
  e.epochDay = 1.5f;
  e.decayRevPerDay2 = 0.0001f;
  e.inclinationDeg = 51.64f;
  e.raanDeg = 100.0f;
  e.eccentricity = eccentricity;
  e.argPerigeeDeg = 90.0f;
  e.meanAnomalyDeg = 270.0f;
  e.meanMotionRevPerDay = meanMotionRevPerDay;
  e.epochOrbit = 50000;
  return e;
}

}  // namespace ky
