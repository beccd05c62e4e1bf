// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>

#include "platform/platform.h"
#include "state/screen.h"
#include "station/station_settings.h"

namespace ky {

inline constexpr std::size_t kNameCompletionLimit = 20;  // name lines shorter than this complete the name

// Shows the selected satellite's name line, its two element lines and the
// parsed elements one per line (the sun's built in). Returns
// Screen::DataSettings after the "enter back" reply, or
// Screen::DataSettingsNotFound when the set cannot be found.
Screen runElementDisplay(Platform& platform, StationSettings& settings);

}  // namespace ky
