// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/pass_way_panel.h"

#include <cmath>
#include <string>

#include "format/field_room.h"
#include "text/main_panels.h"
#include "tracking/polar_plot.h"

namespace ky {
namespace {

// Shows how the rotator takes the pass and what that costs in time off target, in a panel that
// exists only with a rotator address. drawPassWayPanel must come first, as showPassWay prints only
// into its two lower rows and leaves box and label alone.
constexpr int kTextColour = 8;
constexpr std::size_t kRoom = 11;  // columns 66 to 76, inside the panel

// Prints a row of the panel when it holds something else.
void showRow(Framebuffer& screen, int row, const std::string& what) {
  // Padded to the full room, so a shorter text also clears the end of the one before.
  const std::string text = fillRoom(what, kRoom);
  if (screen.rowText(row).compare(kPassWayColumn - 1, text.size(), text) == 0) return;
  const int colour = screen.textColour();
  screen.setTextColour(kTextColour);
  screen.printAt(row, kPassWayColumn, text);
  screen.setTextColour(colour);
}

}  // namespace

std::string offTargetText(double seconds) {
  const long whole = std::lround(seconds);
  if (whole <= 0) return "";
  if (whole < 1000) return "off " + std::to_string(whole) + " s";
  // Reckoned from the unrounded seconds: 1500 s gives "off 25 min". The limit is tested after
  // rounding, so 59970 s (999.5 min) becomes "off 17 h" and four digits of minutes never appear.
  const long minutes = std::lround(seconds / 60);
  if (minutes < 1000) return "off " + std::to_string(minutes) + " min";
  const long hours = std::lround(seconds / 3600);
  return hours < 1000 ? "off " + std::to_string(hours) + " h" : "off >999 h";
}

void drawPassWayPanel(Framebuffer& screen, const StationSettings& settings) {
  if (!hasRotatorAddress(settings)) return;
  setScreenWindow(screen);
  // Rows 14 to 16 inside, as the set-age panel holds rows 11 and 12.
  drawInsetBox(screen, 512, 224, 111, 51, 0);
  setPlotWindow(screen);  // the plot's window stays current in tracking
  const int colour = screen.textColour();
  screen.setTextColour(kTextColour);
  screen.printAt(kPassWayRow, kPassWayColumn, "Pass way:");
  // Both rows are blanked with the new box, so showRow compares against empty cells and prints
  // whatever is not blank.
  screen.printAt(kPassWayRow + 1, kPassWayColumn, std::string(kRoom, ' '));
  screen.printAt(kPassWayRow + 2, kPassWayColumn, std::string(kRoom, ' '));
  screen.setTextColour(colour);
}

void showPassWay(Framebuffer& screen, const StationSettings& settings, PassWay way, double offTargetSeconds) {
  if (!hasRotatorAddress(settings)) return;
  showRow(screen, kPassWayRow + 1, passWayLabel(way));
  showRow(screen, kPassWayRow + 2, offTargetText(offTargetSeconds));
}

}  // namespace ky
