// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ephemeris/ephemeris.h"
#include "platform/platform.h"
#include "state/tracking_state.h"

namespace ky {

// What the tracking screen's status row says of the orbit model: the banner
// while it gives positions, and why it gives none when it fails (an SGP4 set
// that cannot be read; an orbit that has ended, with the time of its end:
// "Decayed about 2026-07-05 14:10 UTC: SGP4: ..."), with the banner back once it gives
// them again. On the first pass without a position the figures and the
// pointer of the last one are taken off the screen, so none of them stays as
// if it were true; such a pass sends nothing to the rotator or the radio and
// waits as a pass without port output does. Returns look.ok().
bool showModelStatus(Platform& platform, TrackingState& tracking, const ModelLook& look);

}  // namespace ky
