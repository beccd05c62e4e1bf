// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/doppler_meter.h"

#include <cmath>

#include "tracking/vector_font.h"

namespace ky {
namespace {

// Draws the meter's fixed scale and moves its needle. A value of 0..1 becomes a whole pixel
// column, so 0.5 stands 50 pixels right of x0. The needle ends at y0 + 17 and the ticks start at
// y0 + 19, so whitening a needle leaves the ticks whole.
void needleLine(Framebuffer& screen, double x0, double y0, float value, int colour) {
  const double x = x0 + std::floor(double(value) * 100);
  screen.line(x, y0 + 2, x, y0 + 17, colour);
}

bool onScale(float value) { return value >= 0 && value <= 1; }

}  // namespace

void drawMeterScale(Framebuffer& screen, float x0, float y0, float spanKHz) {
  const double x = x0, y = y0;
  screen.filledBox(x - 8, y, x + 109, y + 34, 15);
  screen.box(x - 10, y - 2, x + 111, y + 52, 8);
  for (int i = 0; i <= 10; ++i) screen.line(x + 10 * i, y + 19, x + 10 * i, y + 27, 8);
  for (int i = 0; i <= 20; ++i) screen.line(x + 5 * i, y + 19, x + 5 * i, y + 24, 8);
  for (int i = 0; i <= 2; ++i) screen.line(x + 50 * i, y + 19, x + 50 * i, y + 31, 8);
  // The label is rounded down to a whole number: a span of 25 kHz gives 12.
  const float half = float(std::floor(double(spanKHz) / 2));
  drawVectorNumberAt(screen, x + 100, y + 38, half, 1);
  drawVectorNumberAt(screen, x + 4, y + 38, -half, 1);
  drawVectorNumberAt(screen, x + 49, y + 38, 0, 0);
}

void drawMeterNeedle(Framebuffer& screen, float x0, float y0, float newValue, float oldValue) {
  if (newValue == oldValue) return;
  // Whitening comes first: 0.501 and 0.509 share column 50, and the reverse order would wipe out
  // the new needle.
  if (onScale(oldValue)) needleLine(screen, x0, y0, oldValue, 15);
  if (onScale(newValue)) needleLine(screen, x0, y0, newValue, 12);
}

}  // namespace ky
