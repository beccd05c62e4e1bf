// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

#include "state/screen.h"
#include "tracking/tracking_parts.h"

namespace ky {

inline constexpr std::string_view kTrackingBanner =
    "     Tracking on;        esc out                             Ky_PZ by ZX9QQ";

// The tracking screen before its first pass: the banner on the status row,
// the plot area blanked and the empty polar plot (plotWindow current).
void drawTrackingScreen(TrackingParts parts);

// The tuning of the satellite in force, as its memory has it (the
// transmitter chosen and its place, else values 6 and 7), the transmitter
// files read again if they changed.
void tuneSatelliteInForce(TrackingParts parts);

// Real-time tracking (F5): runs passes until Esc (Screen::Main) or F6 and
// "@" (Screen::PassSearch), or "x" (Screen::TrackingTransmitterPage). Nothing
// is reset on entry but the screen, the rotator's plan and the tuning.
Screen runTracking(TrackingParts parts);

}  // namespace ky
