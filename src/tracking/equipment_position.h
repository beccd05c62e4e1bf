// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ephemeris/ephemeris.h"
#include "orbit/utc_instant.h"
#include "pointing/pass_look_ahead.h"
#include "state/loaded_satellite.h"

namespace ky {

// The position the rotator and the radio act on: the satellite at `instant`
// (the moment the command goes out, to the millisecond) by the orbit model
// in use. The one place the equipment's positions come from. `cursor` is
// tracking's, for instants in order.
ModelLook equipmentPosition(const LoadedSatellite& satellite, UtcInstant instant, EphemerisCursor* cursor = nullptr);

// The passes ahead the rotator is planned for, by the same model: the
// satellite's look-ahead, built only when it is asked (a pass begins, or
// tracking starts). It refers to `satellite` and lives no longer than the
// tracking pass it is made for.
PassLookAhead equipmentLookAhead(const LoadedSatellite& satellite);

}  // namespace ky
