#pragma once
#include "platform/framebuffer.h"
#include "state/tracking_state.h"

namespace ky {

// The sky plot: the station in the centre, the horizon as the circle of
// radius plotRadius, north up and east right, in plotWindow (one unit per
// pixel, centre (0, 0) at pixel (323, 183), y upward).
inline constexpr float kPlotRadius = 117;

struct PlotPoint {
  float x, y;
};

// Azimuth and elevation to a plotWindow point: the zenith at the centre, 0
// elevation on the horizon circle; a negative elevation lands where the
// positive one would.
PlotPoint plotPoint(float azimuthDeg, float elevationDeg, float plotRadius = kPlotRadius);

// Keeps `point` as the one seen at floor(azimuthDeg); an azimuth outside
// 0..360 has no slot and is not kept.
void rememberTrackPoint(TrackPoints& trackPoints, float azimuthDeg, PlotPoint point);

void setPlotWindow(Framebuffer& screen);

// The empty plot with its labels: white disc, compass dots, horizon, axes,
// dotted elevation rings, ticks and the elevation numbers. Sets
// tracking.plotRadius = 117 and makes plotWindow current; text colour 8.
void drawPlotFrame(Framebuffer& screen, TrackingState& tracking);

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
void repairPlotFrame(Framebuffer& screen, float plotRadius);

}  // namespace ky
