// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/framebuffer.h"
#include "station/station_settings.h"

namespace ky {

// Latitude, longitude and height with their labels in the station panel of
// the main screen.
void drawStationBlock(Framebuffer& screen, const StationSettings& settings);

}  // namespace ky
