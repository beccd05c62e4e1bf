// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/framebuffer.h"
#include "plot/plot_point.h"

namespace ky {

// The sky plot of plot/plot_point.h drawn in plotWindow: its centre (0, 0)
// at pixel (323, 183).
void setPlotWindow(Framebuffer& screen);

// The empty plot with its labels: white disc, compass dots, horizon, axes,
// dotted elevation rings, ticks and the elevation numbers. Makes plotWindow
// current; text colour 8.
void drawPlotFrame(Framebuffer& screen);

// The compass letters and the row-24/25 captions of the numbers below the plot.
void drawPlotLabels(Framebuffer& screen);

// 90, 60 and 30 just above the east axis, at the centre and the two rings.
void drawElevationLabels(Framebuffer& screen);

// The pointer from the centre to (x, y): red and solid above the horizon,
// blue and dotted below, with a small ring at the tip. plotWindow current.
void drawPointer(Framebuffer& screen, float x, float y, float elevationDeg);

// Whitens the pointer drawn to (x, y).
void erasePointer(Framebuffer& screen, float x, float y);

// Puts back the ring dots, the axes and the elevation numbers that an erased
// pointer may have whitened.
void repairPlotFrame(Framebuffer& screen);

}  // namespace ky
