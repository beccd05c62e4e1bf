#include "tracking/link_panel.h"

#include <string>

#include "format/format_using.h"
#include "text/main_panels.h"
#include "tracking/polar_plot.h"

namespace ky {
namespace {

// One column off the panel's left edge, as the Doppler panel's texts; the
// last column, 16, keeps off its right edge.
constexpr int kColumn = 4;
constexpr std::size_t kWidth = 13;
constexpr int kTextColour = 8;

bool inUse(const LinkStatus& status) { return status.phase != LinkStatus::Phase::Unused; }

// The state in one word: the reason is on the F3 page and standard error.
std::string shortState(const LinkStatus& status) {
  switch (status.phase) {
    case LinkStatus::Phase::Connected: return "connected";
    case LinkStatus::Phase::Connecting: return "connecting";
    case LinkStatus::Phase::Refused: return "error";
    case LinkStatus::Phase::Off: return "off";
    case LinkStatus::Phase::Unused: break;
  }
  return "";
}

// Printed only when it changed: the panel is shown in every pass.
void put(Framebuffer& screen, int row, std::string text) {
  text.resize(kWidth, ' ');
  if (screen.rowText(row).compare(kColumn - 1, kWidth, text) != 0) screen.printAt(row, kColumn, text);
}

}  // namespace

void drawLinkPanel(Framebuffer& screen, StationOutputs& outputs) {
  if (!inUse(outputs.rotator().status()) && !inUse(outputs.doppler().status())) return;
  setScreenWindow(screen);
  drawInsetBox(screen, 16, 137, 120, 110, 0);
  setPlotWindow(screen);  // the plot's window stays current in tracking
}

void showLinkPanel(Framebuffer& screen, StationOutputs& outputs) {
  const LinkStatus rotator = outputs.rotator().status();
  const LinkStatus radio = outputs.doppler().status();
  if (!inUse(rotator) && !inUse(radio)) return;
  screen.setTextColour(kTextColour);
  const int row = kLinkPanelFirstRow;
  if (inUse(rotator)) {
    const std::optional<RotatorAngles> at = outputs.rotator().reportedPosition();
    put(screen, row, "Rotator:");
    put(screen, row + 1, at ? formatUsing("AZ ####.#", at->azimuthDeg) : "AZ   ----");
    put(screen, row + 2, at ? formatUsing("EL ####.#", at->elevationDeg) : "EL   ----");
    put(screen, row + 3, shortState(rotator));
  }
  if (inUse(radio)) {
    put(screen, row + 4, "Radio:");
    put(screen, row + 5, shortState(radio));
  }
}

}  // namespace ky
