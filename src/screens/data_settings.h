// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

#include "platform/framebuffer.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "state/screen.h"
#include "station/station_settings.h"

namespace ky {

// The row at which the settings pages ask for a value.
inline constexpr int kPromptRow = 19;

// The SAT and QTH data page (F4): shows and edits the station position, the
// satellite and element-file names and the two frequencies, sets the clock,
// and opens the two element viewers; "m" switches the orbit model between
// the classic one and SGP4 (settings value 22: "" or "SGP4"). Returns Screen::Main when left (Esc, F7,
// space), Screen::TextFilePager for "8", Screen::ElementDisplay for "4"
// (after the new name) and "9".
Screen runDataSettings(Platform& platform, StationSettings& settings);

// The same page after the "Kepler data not found" message page, which says
// why (the satellite, the file) and leads also to the help pages (F1, and
// back) and to the program's end (F7: Screen::Exit). While the satellite
// has no element set the page says on its prompt row, until a key, how to
// get one: "u", or SUN for the sun.
Screen runDataSettingsNotFound(Platform& platform, StationSettings& settings);

// The start of every settings page: the screen cleared on a dark blue
// background, `title` in yellow at row 4, column 10, then grey for the rest.
void beginSettingsPage(Framebuffer& screen, std::string_view title);

// Esc and F7 (by the last character of the code) and the space bar leave a
// settings page.
bool leavesSettingsPage(const KeyCode& key);

// The fixed part of the page (clears the screen, dark blue background).
void drawDataSettingsFrame(Framebuffer& screen);
// The values, redrawn after every entry; clears the prompt row first.
void drawDataSettingsValues(Framebuffer& screen, const StationSettings& settings);

}  // namespace ky
