// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/tracking_mode.h"

#include "text/main_panels.h"
#include "tracking/link_panel.h"
#include "tracking/pass_glance.h"
#include "tracking/pass_way_panel.h"
#include "tracking/polar_plot.h"
#include "tracking/tracking_pass.h"

namespace ky {

void drawTrackingScreen(TrackingParts parts) {
  Framebuffer& screen = parts.platform.screen;
  clearStatusRow(screen);
  screen.printAt(29, 3, kTrackingBanner);
  parts.tracking.modelFailure.clear();
  drawModelLabel(screen, nameOf(parts.satellite.ephemeris.model()));
  clearCentrePanel(screen);
  drawGlancePanel(screen);
  drawPlotFrame(screen);
  parts.tracking.rememberedTrackShown = false;
  drawPassTrack(screen, passTrackOf(parts.passWatch));
  drawLinkPanel(screen, parts.equipment);
  drawPassWayPanel(screen, parts.settings);
}

void tuneSatelliteInForce(TrackingParts parts) {
  parts.transmitters.refresh(transmitterFilesOf(parts.settings));
  const long number = satelliteCatalogueNumber(parts.satellite);
  const auto memory = parts.satellites.find(number);
  parts.tuning = tuningFor(number, number > 0 ? parts.transmitters.ofSatellite(number) : std::vector<Transmitter>{},
                           memory == parts.satellites.end() ? SatelliteMemory{} : memory->second);
}

Screen runTracking(TrackingParts parts) {
  // The satellite, its elements or the limits may have changed since the
  // last tracking: each pass is planned afresh, and the radio tuned to what
  // the satellite's memory holds.
  parts.tracking.rotatorPlanner.reset();
  tuneSatelliteInForce(parts);
  drawTrackingScreen(parts);
  for (;;) {
    if (const std::optional<Screen> next = runTrackingPass(parts)) return *next;
  }
}

}  // namespace ky
