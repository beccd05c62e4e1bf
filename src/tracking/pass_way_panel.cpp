// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/pass_way_panel.h"

#include <string>

#include "format/field_room.h"
#include "text/main_panels.h"
#include "tracking/polar_plot.h"

namespace ky {
namespace {

constexpr int kTextColour = 8;
constexpr std::size_t kRoom = 11;  // columns 66 to 76, inside the panel

}  // namespace

void drawPassWayPanel(Framebuffer& screen, const StationSettings& settings) {
  if (!hasRotatorAddress(settings)) return;
  setScreenWindow(screen);
  // Rows 14 and 15 inside, as the set-age panel holds rows 11 and 12.
  drawInsetBox(screen, 512, 240, 111, 35, 0);
  setPlotWindow(screen);  // the plot's window stays current in tracking
  const int colour = screen.textColour();
  screen.setTextColour(kTextColour);
  screen.printAt(kPassWayRow, kPassWayColumn, "Pass way:");
  screen.printAt(kPassWayRow + 1, kPassWayColumn, std::string(kRoom, ' '));
  screen.setTextColour(colour);
}

void showPassWay(Framebuffer& screen, const StationSettings& settings, PassWay way) {
  if (!hasRotatorAddress(settings)) return;
  const std::string text = fillRoom(passWayLabel(way), kRoom);
  if (screen.rowText(kPassWayRow + 1).compare(kPassWayColumn - 1, text.size(), text) == 0) return;
  const int colour = screen.textColour();
  screen.setTextColour(kTextColour);
  screen.printAt(kPassWayRow + 1, kPassWayColumn, text);
  screen.setTextColour(colour);
}

}  // namespace ky
