// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/framebuffer.h"

namespace ky {

// The Doppler meter in the top left corner of the main screen, drawn in
// screenWindow at this anchor by every caller.
inline constexpr float kMeterAnchorX = 26, kMeterAnchorY = 414;

// The white box, its outline, the ticks and the three labels -h, 0 and +h
// with h = floor(spanKHz / 2). The 101 pixels from x0 to x0 + 100 stand for
// -spanKHz/2 .. +spanKHz/2.
void drawMeterScale(Framebuffer& screen, float x0, float y0, float spanKHz);

// Moves the needle from `oldValue` to `newValue` (0..1, 0.5 the centre): the
// old needle is whitened when it was on the scale, the new one drawn in
// colour 12 when it is. Equal values change nothing; a value outside 0..1
// shows no needle.
void drawMeterNeedle(Framebuffer& screen, float x0, float y0, float newValue, float oldValue);

}  // namespace ky
