// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/model_status.h"

#include <string>

#include "format/field_room.h"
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

}  // namespace

bool showModelStatus(Platform& platform, TrackingState& tracking, const ModelLook& look) {
  std::string& shown = tracking.modelFailure;
  if (look.failure != shown) {
    Framebuffer& screen = platform.screen;
    if (look.ok()) {
      showOnStatusRow(screen, kTrackingBanner);
    } else {
      showOnStatusRow(screen, "  " + look.failure + "   esc out");
      if (shown.empty()) takeFiguresOff(screen, tracking);
    }
    shown = look.failure;
  }
  if (!look.ok()) platform.host.idle(kIdlePassWait);
  return look.ok();
}

}  // namespace ky
