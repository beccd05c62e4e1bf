// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdlib>

#include "fuzz_input_file.h"
#include "orbit/look_angles.h"
#include "orbit/orbit_failure.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "station/element_reader.h"
#include "station/station_settings.h"

namespace {

// A loaded set either fails as OrbitFailure (the element-set message page) or
// gives finite numbers: an infinity or NaN would reach the screen.
void evaluate(const ky::StationSettings& settings, const ky::ElementSet& elements) {
  try {
    const ky::OrbitModel model = ky::computeOrbitModel(stationPosition(settings), elements);
    static const ky::DayNumber now = ky::dayNumberOf({2026, 6, 21, 10, 0, 0});
    const ky::LookAngles a = ky::computeLookAngles(model, now, 0);
    for (float v : {a.azimuthDeg, a.elevationDeg, a.rangeKm, a.rangeRateKmS, a.subLatitudeDeg,
                    a.subLongitudeDeg, a.heightKm, a.orbitNumber, a.meanAnomaly256})
      if (!std::isfinite(v)) std::abort();
  } catch (const ky::OrbitFailure&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ky::StationSettings settings;
  settings.latitudeDeg = 65.05f;
  settings.longitudeDeg = 25.5f;
  settings.heightM = 10;
  settings.downlinkMHz = 145.9f;
  settings.uplinkMHz = 435.1f;
  settings.elementFileName = writeFuzzInput(data, size);
  // A short name exercises the prefix search over every name line, the
  // numbers the search by catalogue number (and its fall-back to names).
  for (const char* name : {"AO", "ISS (ZARYA)", "25544", "A0000", "1"}) {
    settings.satelliteName = name;
    ky::ElementSet elements;
    if (ky::loadElementSet(settings, elements) == ky::LoadResult::Loaded) evaluate(settings, elements);
  }
  return 0;
}
