// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/framebuffer.h"

namespace ky {

// The main screen's fixed layout, which is also the frame of the tracking
// and pass-search screens: a raised frame, five sunken panels and their
// labels. Colours: 7 background, 0 panel insides and text cells, 8 text and
// shade, 15 light.

// screenWindow: x 1..640 left to right, y 1..480 bottom to top.
void setScreenWindow(Framebuffer& screen);

// Fills the screen with colour 7, sets screenWindow, draws the frame and the
// five panels, makes rows 1..30 the text area and prints the fixed labels.
void drawPanels(Framebuffer& screen);

// One sunken panel with its bottom left corner at (x, y) in screenWindow.
void drawInsetBox(Framebuffer& screen, int x, int y, int w, int h, int colour);

// The raised frame round the whole screen, lit from the top left.
void drawBorder(Framebuffer& screen);

// Blanks the centre panel's text rows 4..25 and prints the "Main keys" list.
void drawMainKeys(Framebuffer& screen);

// Shows the clock's "mm-dd-yyyy" date as yyyy-mm-dd at row 3, columns 26..35.
void drawDateHeader(Framebuffer& screen, std::string_view dateMmDdYyyy);

// The satellite name between the "=" signs of the satellite panel, cut at
// the panel's edge (kSatelliteNameRoom columns from column 69).
inline constexpr std::size_t kSatelliteNameRoom = 9;
void drawSatelliteName(Framebuffer& screen, std::string_view satelliteName);

// The element set's age in a small panel under the satellite panel: "Set
// age:" at row 11 and the days at row 12 (columns 66..76), the days in the
// warning colour once the set is older than kOldSetAgeDays, when the model's
// error grows. No age (the sun): nothing is drawn and the screen stays as it
// was. The panel needs screenWindow current.
inline constexpr double kOldSetAgeDays = 14;
inline constexpr int kSetAgeRow = 11;
inline constexpr int kSetAgeColumn = 66;
inline constexpr int kOldSetColour = 4;
void drawSetAge(Framebuffer& screen, std::optional<double> ageDays);
// The days again, printed only when their text or colour changed (the
// tracking loop shows them in every pass).
void showSetAge(Framebuffer& screen, std::optional<double> ageDays);

// Which orbit model computes the positions, "Model: classic" or "Model:
// SGP4", at the top of the centre panel over the time of day (row 2, columns
// 48..61), where nothing else is printed; it stays through tracking and the
// search, which clear only rows 4 to 25.
inline constexpr int kModelLabelRow = 2;
inline constexpr int kModelLabelColumn = 48;
void drawModelLabel(Framebuffer& screen, std::string_view modelName);

// Blanks the status row and leaves the cursor at row 29, column 3.
void clearStatusRow(Framebuffer& screen);

// The status row's columns, from column 3.
inline constexpr std::size_t kStatusRowRoom = 75;

// `text` on the status row in place of what stood there, cut to its 75
// columns.
void showOnStatusRow(Framebuffer& screen, std::string_view text);

// Blanks the centre panel's text rows 4..25 (row 3 keeps the date and time).
void clearCentrePanel(Framebuffer& screen);

}  // namespace ky
