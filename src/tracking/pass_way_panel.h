// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "platform/framebuffer.h"
#include "pointing/pass_plan.h"
#include "station/station_settings.h"

namespace ky {

// A small panel in the right column, between the set-age panel and the
// station panel, where the frame is otherwise empty: with a rotator address,
// how the rotator takes the pass being tracked or waited for ("overlap",
// "flip", "over top", "at stop"; blank in its plain counting) and under it
// what that way was reckoned to cost ("off 40 s": the time the antenna is
// more than half the beamwidth off the satellite; blank when nothing).
// Without one nothing is drawn there, so the screen stays as it was.
inline constexpr int kPassWayRow = 14;
inline constexpr int kPassWayColumn = 66;

// The sunken panel and its label; only with a rotator address.
void drawPassWayPanel(Framebuffer& screen, const StationSettings& settings);

// The way of this pass and its cost; each row printed only when it changed.
void showPassWay(Framebuffer& screen, const StationSettings& settings, PassWay way, double offTargetSeconds);

// "off 40 s" for the seconds rounded, in minutes from 1000 s ("off 25 min")
// and in hours from 1000 min ("off >999 h" at the most), so it fits the
// panel's 11 columns; empty for less than half a second.
std::string offTargetText(double seconds);

}  // namespace ky
