// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tracking screen with the sun as target, as the measuring script's
// settings file gives it (Oulu, 435 and 145 MHz, 10 Hz steps, a 2 kHz meter).
#include <cstdint>

#include "text/main_panels.h"
#include "state/program.h"
#include "station/settings_file.h"
#include "tracking/tracking_mode.h"
#include "shell/page_parts.h"

namespace bench {

inline void startSunTracking(ky::Program& program, std::uint16_t lptAddress) {
  ky::StationSettings& s = program.settings;
  ky::applyDefaultSettings(s);
  s.satelliteName = "SUN";
  s.downlinkMHz = 435;
  s.uplinkMHz = 145;
  s.lptAddress = lptAddress;
  s.elevationMaxDeg = 90;
  s.azimuthMaxDeg = 360;
  s.rotatorStepDeg = 2;
  s.meterSpanKHz = 2;
  program.satellite = ky::loadSatellite(s);
  program.platform.screen.setPalette(0, 50, 50, 45);
  ky::drawPanels(program.platform.screen);
  ky::drawTrackingScreen(trackingParts(program));
}

}  // namespace bench
