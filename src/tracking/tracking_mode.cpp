// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/tracking_mode.h"

#include "text/main_panels.h"
#include "state/program.h"
#include "tracking/link_panel.h"
#include "tracking/pass_way_panel.h"
#include "tracking/polar_plot.h"
#include "tracking/tracking_pass.h"

namespace ky {

void drawTrackingScreen(Program& program) {
  Framebuffer& screen = program.platform.screen;
  clearStatusRow(screen);
  screen.printAt(29, 3, kTrackingBanner);
  program.tracking.modelFailure.clear();
  drawModelLabel(screen, nameOf(satelliteInForce(program).ephemeris.model()));
  clearCentrePanel(screen);
  drawPlotFrame(screen);
  drawLinkPanel(screen, program.equipment);
  drawPassWayPanel(screen, program.settings);
}

Screen runTracking(Program& program) {
  // The satellite, its elements or the limits may have changed since the
  // last tracking: each pass is planned afresh.
  program.tracking.rotatorPlanner.reset();
  drawTrackingScreen(program);
  for (;;) {
    if (const std::optional<Screen> next = runTrackingPass(program)) return *next;
  }
}

}  // namespace ky
