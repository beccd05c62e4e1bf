// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/link_panel.h"

#include <cmath>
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

// "Radio:" and, once readings were left out, how many: "Radio:  3 bad".
std::string title(std::string label, const LinkStatus& status) {
  if (status.ignoredReadings == 0) return label;
  const std::string bad = std::to_string(status.ignoredReadings) + " bad";
  label.resize(kWidth > bad.size() + label.size() ? kWidth - bad.size() : label.size() + 1, ' ');
  return label + bad;
}

// "RX  435301234", "RX10489755000": a frequency set, in hertz, to the right
// of the panel's room (up to 100 GHz fits); "RX         ----" before any.
std::string frequencyRow(const char* label, double hz) {
  const std::string number = hz > 0 && hz < 1e11 ? std::to_string(std::llround(hz)) : "----";
  std::string row(label);
  row.resize(kWidth - number.size(), ' ');
  return row + number;
}

// Printed only when it changed: the panel is shown in every pass.
void put(Framebuffer& screen, int row, std::string text) {
  text.resize(kWidth, ' ');
  if (screen.rowText(row).compare(kColumn - 1, kWidth, text) != 0) screen.printAt(row, kColumn, text);
}

}  // namespace

void drawLinkPanel(Framebuffer& screen, StationOutputs& outputs) {
  if (!inUse(outputs.rotatorOutput().status()) && !inUse(outputs.dopplerOutput().status())) return;
  setScreenWindow(screen);
  drawInsetBox(screen, 16, 105, 120, 142, 0);
  setPlotWindow(screen);  // the plot's window stays current in tracking
}

void showLinkPanel(Framebuffer& screen, StationOutputs& outputs) {
  const LinkStatus rotator = outputs.rotatorOutput().status();
  const LinkStatus radio = outputs.dopplerOutput().status();
  if (!inUse(rotator) && !inUse(radio)) return;
  screen.setTextColour(kTextColour);
  const int row = kLinkPanelFirstRow;
  if (inUse(rotator)) {
    const std::optional<RotatorAngles> at = outputs.rotatorOutput().reportedPosition();
    put(screen, row, title("Rotator:", rotator));
    put(screen, row + 1, at ? formatUsing("AZ ####.#", at->azimuthDeg) : "AZ   ----");
    put(screen, row + 2, at ? formatUsing("EL ####.#", at->elevationDeg) : "EL   ----");
    put(screen, row + 3, shortState(rotator));
  }
  if (inUse(radio)) {
    const std::optional<DialReport> dial = outputs.dopplerOutput().dialReport();
    put(screen, row + 4, title("Radio:", radio));
    put(screen, row + 5, shortState(radio));
    put(screen, row + 6, frequencyRow("RX", dial ? dial->setReceiveHz : 0));
    put(screen, row + 7, frequencyRow("TX", dial ? dial->setTransmitHz : 0));
  }
}

}  // namespace ky
