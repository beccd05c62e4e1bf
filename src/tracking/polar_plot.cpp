// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/polar_plot.h"

#include <cmath>

#include "tracking/vector_font.h"

namespace ky {
namespace {

constexpr float kTickStepRad = 0.78539f;   // 45 degrees
constexpr float kRingDotStepRad = 0.17453f;  // 10 degrees
constexpr float kRingScales[2] = {0.3333f, 0.6667f};  // elevation 60 and 30
constexpr char kDegreeSign[] = "\u00b0";

// The dots of the two elevation rings, from direction `first` (times ten
// degrees, counted from east) to 35.
void drawRingDots(Framebuffer& screen, float plotRadius, int first) {
  for (int i = first; i <= 35; ++i) {
    const double angle = double(kRingDotStepRad) * i;
    for (float k : kRingScales) {
      const float x = float(double(k) * plotRadius * std::cos(angle));
      const float y = float(double(k) * plotRadius * std::sin(angle));
      screen.setPixel(x, y, 8);
    }
  }
}

// Every pixel inside the circle of `radius` round the plot centre. A flood
// fill bounded by the disc's own colour would stop at the white already
// there and leave old pointers standing, so the disc is filled row by row.
void fillDisc(Framebuffer& screen, double radius, int colour) {
  const int r = int(std::floor(radius + 0.5));
  for (int dy = -r; dy <= r; ++dy) {
    const double half = std::floor(std::sqrt(double(r) * r - double(dy) * dy));
    screen.filledBox(-half, dy, half, dy, colour);
  }
}

}  // namespace

void setPlotWindow(Framebuffer& screen) { screen.setWorldWindow(-323, -296, 316, 183); }

void drawPlotFrame(Framebuffer& screen) {
  drawPlotLabels(screen);
  const float radius = kPlotRadius;
  setPlotWindow(screen);

  // A white disc over whatever the plot held (old pointers, pass points).
  screen.circle(0, 0, 1.025 * radius, 15);
  fillDisc(screen, 1.025 * radius, 15);

  for (int i = 1; i <= 8; ++i) {
    const double angle = double(kTickStepRad) * i;
    const float x = float(1.0051 * radius * std::cos(angle));
    const float y = float(1.0051 * radius * std::sin(angle));
    screen.circle(x, y, 1.2, 8);
  }
  screen.circle(0, 0, radius, 8);
  screen.line(-radius, 0, radius, 0, 7);
  screen.line(0, -radius, 0, radius, 7);
  drawRingDots(screen, radius, 1);  // the east direction lies on the axis
  for (int i = 1; i <= 8; ++i) {
    const double angle = double(kTickStepRad) * i;
    const float x = float(radius * std::cos(angle));
    const float y = float(radius * std::sin(angle));
    screen.line(x, y, float(1.03 * x), float(1.03 * y), 8);
  }
  drawElevationLabels(screen);
  screen.setTextColour(8);
}

void drawPlotLabels(Framebuffer& screen) {
  screen.setTextArea(1, 30);
  screen.setTextColour(8);
  screen.printAt(4, 41, "N");
  screen.printAt(20, 41, "S");
  screen.printAt(12, 58, "E");
  screen.printAt(12, 24, "W");
  screen.printAt(24, 23, "AZ     EL     Range       RR          ");
  screen.printAt(25, 27, kDegreeSign);
  screen.printAt(25, 34, kDegreeSign);
  screen.printAt(25, 43, "km");
  screen.printAt(25, 52, "km/s");
}

void drawElevationLabels(Framebuffer& screen) {
  drawVectorNumberAt(screen, 1, 2, 90, 0);
  drawVectorNumberAt(screen, 41, 2, 60, 0);
  drawVectorNumberAt(screen, 82, 2, 30, 0);
}

void drawPointer(Framebuffer& screen, float x, float y, float elevationDeg) {
  const bool above = elevationDeg > 0;
  const int colour = above ? 4 : 1;
  screen.line(0, 0, x, y, colour, above ? 0xFFFF : 0x8888);
  screen.circle(x, y, 2, colour);
  screen.circle(x, y, 1, 15);
}

void erasePointer(Framebuffer& screen, float x, float y) {
  screen.line(0, 0, x, y, 15);
  screen.circle(x, y, 2, 15);
}

void repairPlotFrame(Framebuffer& screen) {
  const float radius = kPlotRadius;
  drawRingDots(screen, radius, 0);
  screen.line(0, 0, radius, 0, 7);
  screen.line(0, 0, 0, -radius, 7);
  screen.line(0, 0, -radius, 0, 7);
  screen.line(0, 0, 0, radius, 7);
  drawElevationLabels(screen);
}

}  // namespace ky
