// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "hardware/station_outputs.h"
#include "platform/framebuffer.h"

namespace ky {

// A small panel below the Doppler panel, in the frame's empty strip on the
// left, shown while a rotator or radio link is in use: the position the
// rotator reports beside the target the plot shows, each link's state (and
// how many readings were left out), and the receive and transmit
// frequencies set on the radio, in hertz. Without links nothing is drawn
// there, so the screen stays as it was.
inline constexpr int kLinkPanelFirstRow = 16;

// The sunken panel; only when a link is in use.
void drawLinkPanel(Framebuffer& screen, StationOutputs& outputs);

// The panel's texts for this pass; only when a link is in use.
void showLinkPanel(Framebuffer& screen, StationOutputs& outputs);

}  // namespace ky
