// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/framebuffer.h"
#include "pointing/pass_plan.h"
#include "station/station_settings.h"

namespace ky {

// A small panel in the right column, between the set-age panel and the
// station panel, where the frame is otherwise empty: with a rotator address,
// how the rotator takes the pass being tracked or waited for ("overlap",
// "flip"; blank in its plain counting). Without one nothing is drawn there,
// so the screen stays as it was.
inline constexpr int kPassWayRow = 14;
inline constexpr int kPassWayColumn = 66;

// The sunken panel and its label; only with a rotator address.
void drawPassWayPanel(Framebuffer& screen, const StationSettings& settings);

// The way of this pass; printed only when it changed.
void showPassWay(Framebuffer& screen, const StationSettings& settings, PassWay way);

}  // namespace ky
