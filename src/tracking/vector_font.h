// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "platform/framebuffer.h"

namespace ky {

// Draws floor(|value|) (up to 32767) in the small turtle-path font, colour 8,
// unit 3/4 pixel, from the graphics position: the units digit first and each
// further digit one cell (6 pixels) to the left, so the number grows leftward
// from its anchor. With `withSign` not 0 a minus or plus sign goes left of the
// leading digit. 0 is one digit 0 and never signed; 0 < |value| < 1 draws
// nothing. The caller moves the pen to the anchor first.
void drawVectorNumber(Framebuffer& screen, float value, std::int16_t withSign);

// drawVectorNumber anchored at (x, y): the pen is moved there without
// drawing, so only the digits and the sign leave ink.
void drawVectorNumberAt(Framebuffer& screen, double x, double y, float value,
                        std::int16_t withSign);

}  // namespace ky
