// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

#include "platform/framebuffer.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "state/screen.h"
#include "station/satellite_memory.h"
#include "station/station_settings.h"
#include "station/transmitter_catalogue.h"

namespace ky {

// The row at which the settings pages ask for a value.
inline constexpr int kPromptRow = 19;

// The SAT and QTH data page (F4): shows and edits the station position, the
// satellite and element-file names and the two frequencies, sets the clock,
// and opens the two element viewers; "m" switches the orbit model between
// the classic one and SGP4 (settings value 22: "" or "SGP4"). Returns Screen::Main when left (Esc, F7,
// space), Screen::TextFilePager for "8", Screen::ElementDisplay for "4"
// (after the new name) and "9". "f" asks for the file of transmitter data
// (value 24, empty for transmitters.json), and the page names the transmitter
// the satellite's memory has chosen.
Screen runDataSettings(Platform& platform, StationSettings& settings, const SatelliteMemories& satellites,
                       TransmitterCatalogue& transmitters);
// The same with no satellite remembered.
Screen runDataSettings(Platform& platform, StationSettings& settings);

// The same page after the "Kepler data not found" message page, which says
// why (the satellite, the file) and leads also to the help pages (F1, and
// back) and to the program's end (F7: Screen::Exit). While the satellite
// has no element set the page says on its prompt row, until a key, how to
// get one: "u", or SUN for the sun.
Screen runDataSettingsNotFound(Platform& platform, StationSettings& settings, const SatelliteMemories& satellites,
                               TransmitterCatalogue& transmitters);
Screen runDataSettingsNotFound(Platform& platform, StationSettings& settings);

// The F4 page's rows of transmitter data: the file (key "f") under the
// element file, and the transmitter chosen for the satellite under "9".
inline constexpr int kTransmittersFileRow = 12, kChosenTransmitterRow = 18;

// "Transmitter: Mode V/U linear transponder", "Transmitter: none" for the
// satellite the settings name, as its memory has it.
std::string chosenTransmitterText(const StationSettings& settings, const SatelliteMemories& satellites,
                                  TransmitterCatalogue& transmitters);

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
// The rows of transmitter data.
void drawTransmitterRows(Framebuffer& screen, const StationSettings& settings, const SatelliteMemories& satellites,
                         TransmitterCatalogue& transmitters);

}  // namespace ky
