// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

#include "hardware/hardware_state.h"
#include "orbit/day_number.h"
#include "platform/platform.h"
#include "plot/track_points.h"
#include "state/loaded_satellite.h"
#include "state/screen.h"
#include "station/station_settings.h"

namespace ky {

// What the search works on: it reads the satellite in force, the settings
// and the last clock reading of tracking; it draws a new remembered track and
// leaves the Doppler shift of its last step for the test pages.
struct PassSearchParts {
  Platform& platform;
  const StationSettings& settings;
  const LoadedSatellite& satellite;
  const std::optional<DayNumber>& clockNow;
  TrackPoints& trackPoints;
  DopplerState& doppler;
};

// The next-pass search screen (F6): steps the orbit one minute at a time
// from clockNow (the clock now before any tracking), plots every step,
// prints five report lines, then waits for a key. A search that finds fewer
// lines within its ten days says what it found instead ("No pass within 10
// days", "Above the horizon for the whole span") and waits the same way.
// When the orbit model gives no position (an SGP4 set that has decayed) the
// status row says why and a key ends the search. Esc during the search leaves
// at once. Returns Screen::Main either way; the key that ends the final wait
// is used up there and does not reach the main screen.
Screen runPassSearch(PassSearchParts parts);

}  // namespace ky
