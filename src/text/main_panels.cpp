// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/main_panels.h"

#include <string>

#include "format/field_room.h"
#include "format/utf8_text.h"
#include "format/format_using.h"

namespace ky {
namespace {

constexpr char kDegreeSign[] = "\u00b0";

struct Label {
  int row, column;
  const char* text;
};

// In the order they are printed: satellite panel, the time label, the
// station panel heading, the Doppler panel.
constexpr Label kFixedLabels[] = {
    {2, 3, "               "},
    {2, 66, "SAT info:  "},
    {3, 66, "=          ="},
    {4, 66, "Orbit      "},
    {5, 66, "MM       r/d"},
    {6, 66, "MA          "},
    {7, 66, "LA         N"},
    {7, 75, kDegreeSign},
    {8, 66, "LO         E"},
    {8, 75, kDegreeSign},
    {9, 66, "HT        km"},
    {3, 48, "UTC:"},
    {23, 66, "Gnd QTH:  "},
    {8, 4, "Doppler:"},
    {9, 4, "fd        kHz"},
    {11, 4, "Up        MHz"},
    {12, 4, "Down      MHz"},
};

constexpr Label kMainKeys[] = {
    {9, 22, " Main keys: "},
    {11, 22, " <F1> help            "},
    {12, 22, " <F2> pass schedule   "},
    {13, 22, " <F3> equipment data & testing"},
    {14, 22, " <F4> SAT and QTH data"},
    {15, 22, " <F5> satellite tracking  "},
    {16, 22, " <F6> next pass calculation"},
    {17, 22, " <F7> quit            "},
    {19, 22, "First run tracking mode <F5> before "},
    {20, 22, "predict calculation <F6>"},
};

struct Panel {
  int x, y, w, h;
};

// Centre, Doppler, satellite information, station, status bar.
constexpr Panel kPanels[] = {
    {152, 63, 345, 403}, {16, 286, 120, 86}, {512, 334, 111, 131}, {512, 63, 111, 71}, {16, 16, 607, 19},
};

void printLabels(Framebuffer& screen, const Label* first, const Label* last) {
  for (const Label* label = first; label != last; ++label) screen.printAt(label->row, label->column, label->text);
}

}  // namespace

void setScreenWindow(Framebuffer& screen) { screen.setWorldWindow(1, 1, 640, 480); }

void drawPanels(Framebuffer& screen) {
  screen.fill(7);
  setScreenWindow(screen);
  drawBorder(screen);
  for (const Panel& p : kPanels) drawInsetBox(screen, p.x, p.y, p.w, p.h, 0);
  screen.setTextArea(1, 30);
  screen.setTextColour(8);
  printLabels(screen, std::begin(kFixedLabels), std::end(kFixedLabels));
}

void drawInsetBox(Framebuffer& screen, int x, int y, int w, int h, int colour) {
  screen.line(x, y, x + w, y, 15);
  screen.line(x + w, y, x + w, y + h, 15);
  screen.line(x, y, x, y + h, 8);
  screen.line(x, y + h, x + w, y + h, 8);
  screen.filledBox(x + 1, y + 1, x + w - 1, y + h - 1, colour);
}

void drawBorder(Framebuffer& screen) {
  // "s4": whole pixels, whatever unit the vector numbers left behind.
  screen.moveTo(1, 1);
  screen.drawPath("s4 c8 r639 u479");
  screen.moveTo(1, 1);
  screen.drawPath("s4 c15 u479 r639");
}

void drawMainKeys(Framebuffer& screen) {
  clearCentrePanel(screen);
  screen.setTextColour(8);
  printLabels(screen, std::begin(kMainKeys), std::end(kMainKeys));
}

void drawDateHeader(Framebuffer& screen, std::string_view date) {
  // Printed twice and partly blanked: the year of the first print and the
  // month and day of the second remain, joined by "-".
  screen.printAt(3, 20, date);
  screen.printAt(3, 20, "      ");
  screen.printAt(3, 31, date);
  screen.printAt(3, 36, "     ");
  screen.printAt(3, 30, "-");
}

void drawSatelliteName(Framebuffer& screen, std::string_view satelliteName) {
  // Columns 69 to 77 are the last inside the panel's right edge; a longer
  // name is cut there instead of running out of the panel (or, past column
  // 80, onto the Doppler meter). A shorter one leaves the label's closing
  // "=" in column 77, printed again with the blanks before it, so that a
  // name drawn over another covers it whole.
  std::string shown = cutToRoom(satelliteName, kSatelliteNameRoom);
  if (characterCount(shown) < kSatelliteNameRoom) shown = fillRoom(shown, kSatelliteNameRoom - 1) + "=";
  screen.printAt(3, 69, shown);
}

void drawSetAge(Framebuffer& screen, std::optional<double> ageDays) {
  if (!ageDays) return;
  // Rows 11 and 12 inside, a pixel of the panel's inside above and below.
  drawInsetBox(screen, 512, 288, 111, 35, 0);
  const int colour = screen.textColour();
  screen.setTextColour(8);
  screen.printAt(kSetAgeRow, kSetAgeColumn, "Set age:");
  screen.setTextColour(colour);
  showSetAge(screen, ageDays);
}

void showSetAge(Framebuffer& screen, std::optional<double> ageDays) {
  if (!ageDays) return;
  constexpr int row = kSetAgeRow + 1;
  const std::string text = formatInMask("####.# days", *ageDays);
  const int wanted = *ageDays > kOldSetAgeDays ? kOldSetColour : 8;
  if (screen.rowText(row).compare(kSetAgeColumn - 1, text.size(), text) == 0 &&
      screen.cellAt(row, kSetAgeColumn + 3).colour == wanted)
    return;
  const int colour = screen.textColour();
  screen.setTextColour(wanted);
  screen.printAt(row, kSetAgeColumn, text);
  screen.setTextColour(colour);
}

void drawModelLabel(Framebuffer& screen, std::string_view modelName) {
  constexpr std::size_t kRoom = 14;  // "Model: classic"
  const int colour = screen.textColour();
  screen.setTextColour(8);
  screen.printAt(kModelLabelRow, kModelLabelColumn, fillRoom("Model: " + std::string(modelName), kRoom));
  screen.setTextColour(colour);
}

void clearStatusRow(Framebuffer& screen) {
  screen.printAt(29, 3, std::string(75, ' '));
  screen.locate(29, 3);
}

void showOnStatusRow(Framebuffer& screen, std::string_view text) {
  screen.printAt(29, 3, fillRoom(text, kStatusRowRoom));
}

void clearCentrePanel(Framebuffer& screen) {
  for (int row = 4; row <= 25; ++row) screen.printAt(row, 22, std::string(40, ' '));
}

}  // namespace ky
