// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/model_status.h"

#include <string>

#include "format/field_room.h"
#include "passes/pass_step.h"
#include "text/main_panels.h"
#include "tracking/polar_plot.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"

namespace ky {

namespace {

struct Field {
  int row, column, width;
};

// The places of the figures a tracking pass prints from the look angles:
// the Doppler shift, azimuth, elevation, range and range rate, the orbit
// number, mean motion and anomaly, the sub-satellite point, the height and
// the horizon text.
constexpr Field kFigureFields[] = {{9, 7, 6},  {25, 21, 6}, {25, 28, 6}, {25, 35, 7}, {25, 47, 4}, {4, 71, 6},
                                   {5, 69, 5}, {6, 71, 6},  {7, 69, 6},  {8, 69, 6},  {9, 69, 6},  {21, 23, 13}};

void takeFiguresOff(Framebuffer& screen, const TrackingState& tracking) {
  for (const Field& field : kFigureFields)
    screen.printAt(field.row, field.column, std::string(std::size_t(field.width), ' '));
  erasePointer(screen, tracking.pointerX, tracking.pointerY);
  repairPlotFrame(screen);
}

// What the status row says of a look without a position: why; at the end
// of the orbit first when it ended, as the next-pass search says it, the
// reason cut to the room that is left before "esc out".
std::string statusTextOf(const ModelLook& look) {
  constexpr std::string_view kEscOut = "   esc out";
  if (!look.failedAt) return "  " + look.failure + std::string(kEscOut);
  const std::string why = orbitEndText(*look.failedAt, look.decayed) + ": " + look.failure;
  return "  " + cutToRoom(why, kStatusRowRoom - 2 - kEscOut.size()) + std::string(kEscOut);
}

}  // namespace

bool showModelStatus(Platform& platform, TrackingState& tracking, const ModelLook& look) {
  std::string& shown = tracking.modelFailure;
  const std::string text = look.ok() ? std::string() : statusTextOf(look);
  if (text != shown) {
    Framebuffer& screen = platform.screen;
    if (look.ok()) {
      showOnStatusRow(screen, kTrackingBanner);
    } else {
      showOnStatusRow(screen, text);
      if (shown.empty()) takeFiguresOff(screen, tracking);
    }
    shown = text;
  }
  if (!look.ok()) platform.host.idle(kIdlePassWait);
  return look.ok();
}

}  // namespace ky
