// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace ky {

namespace {

constexpr int kWidthPx = kRasterWidthPx;
constexpr int kHeightPx = kRasterHeightPx;

// Pixel coordinates beyond this are far off the screen; segments are cut to
// it first so that the integer stepping below cannot overflow.
constexpr double kFarPx = 100000;

std::uint8_t colourIndex(int colour) { return static_cast<std::uint8_t>(colour & 15); }

// Cuts the segment along its main axis to +-kFarPx; the other coordinate
// then moves no more than that. False when nothing of it can be on the
// screen. `skippedPx` is how far the kept part starts from the original start.
bool cutAlongMainAxis(double& a1, double& b1, double& a2, double& b2, double& skippedPx) {
  if ((a1 > kFarPx && a2 > kFarPx) || (a1 < -kFarPx && a2 < -kFarPx)) return false;
  double slope = a2 == a1 ? 0 : (b2 - b1) / (a2 - a1);
  double cutA1 = std::clamp(a1, -kFarPx, kFarPx), cutA2 = std::clamp(a2, -kFarPx, kFarPx);
  double cutB1 = cutA1 == a1 ? b1 : b1 + (cutA1 - a1) * slope;
  double cutB2 = cutA2 == a2 ? b2 : b1 + (cutA2 - a1) * slope;
  if ((cutB1 > 2 * kFarPx && cutB2 > 2 * kFarPx) || (cutB1 < -2 * kFarPx && cutB2 < -2 * kFarPx)) return false;
  skippedPx = std::fabs(cutA1 - a1);
  a1 = cutA1;
  a2 = cutA2;
  b1 = cutB1;
  b2 = cutB2;
  return true;
}

bool cutToFarSquare(double& x1, double& y1, double& x2, double& y2, double& skippedPx) {
  if (std::fabs(x2 - x1) >= std::fabs(y2 - y1)) return cutAlongMainAxis(x1, y1, x2, y2, skippedPx);
  return cutAlongMainAxis(y1, x1, y2, x2, skippedPx);
}

// The step indices i in [0, steps] for which start + i * delta / steps lies
// within [low, high] (a little widened; each pixel is still checked).
void narrowSteps(long long start, long long delta, long long steps, int low, int high,
                 long long& first, long long& last) {
  if (delta == 0) {
    if (start < low || start > high) last = first - 1;
    return;
  }
  double a = double(low - 1 - start) * double(steps) / double(delta);
  double b = double(high + 1 - start) * double(steps) / double(delta);
  if (a > b) std::swap(a, b);
  first = std::max(first, static_cast<long long>(std::floor(a)));
  last = std::min(last, static_cast<long long>(std::ceil(b)));
}

long long roundedDivide(long long numerator, long long denominator) {
  // denominator > 0; halves away from zero
  long long half = denominator / 2;
  return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

}  // namespace

int roundToPixel(double v) {
  if (!(v > -1e9)) return -1000000000;  // also NaN
  if (v > 1e9) return 1000000000;
  return static_cast<int>(std::floor(v + 0.5));
}

void putPixel(RasterPixels& pixels, int column, int row, int colour) {
  if (column < 0 || column >= kWidthPx || row < 0 || row >= kHeightPx) return;
  pixels[static_cast<std::size_t>(row) * kWidthPx + static_cast<std::size_t>(column)] = colourIndex(colour);
}

// Only the part on the screen is stepped through, so any length costs at
// most a screen's worth.
void rasterLine(RasterPixels& pixels, double column1, double row1, double column2, double row2, int colour,
                std::uint16_t pattern) {
  if (!std::isfinite(column1) || !std::isfinite(row1) || !std::isfinite(column2) || !std::isfinite(row2)) return;
  double skippedPx = 0;
  if (!cutToFarSquare(column1, row1, column2, row2, skippedPx)) return;
  long long phase = static_cast<long long>(std::fmod(std::floor(skippedPx + 0.5), 16.0));
  long long c1 = roundToPixel(column1), r1 = roundToPixel(row1);
  long long dc = roundToPixel(column2) - c1, dr = roundToPixel(row2) - r1;
  long long steps = std::max(std::llabs(dc), std::llabs(dr));
  if (steps == 0) {
    if (pattern & 0x8000) putPixel(pixels, int(c1), int(r1), colour);
    return;
  }
  long long first = 0, last = steps;
  narrowSteps(c1, dc, steps, 0, kWidthPx - 1, first, last);
  narrowSteps(r1, dr, steps, 0, kHeightPx - 1, first, last);
  first = std::max(first, 0LL);
  last = std::min(last, steps);
  for (long long i = first; i <= last; ++i) {
    if (!(pattern & (0x8000u >> ((i + phase) & 15)))) continue;
    putPixel(pixels, int(c1 + roundedDivide(i * dc, steps)), int(r1 + roundedDivide(i * dr, steps)), colour);
  }
}

void rasterFilledBox(RasterPixels& pixels, int c1, int r1, int c2, int r2, int colour) {
  int left = std::max(std::min(c1, c2), 0), right = std::min(std::max(c1, c2), kWidthPx - 1);
  int top = std::max(std::min(r1, r2), 0), bottom = std::min(std::max(r1, r2), kHeightPx - 1);
  for (int row = top; row <= bottom; ++row) {
    auto start = pixels.begin() + static_cast<std::ptrdiff_t>(row) * kWidthPx;
    if (left <= right) std::fill(start + left, start + right + 1, colourIndex(colour));
  }
}

void rasterCircle(RasterPixels& pixels, int cx, int cy, double radiusPx, int colour) {
  if (!std::isfinite(radiusPx)) return;
  // A circle that cannot reach the screen is skipped, so a huge radius costs nothing.
  double nearestX = std::clamp<double>(cx, 0, kWidthPx - 1), nearestY = std::clamp<double>(cy, 0, kHeightPx - 1);
  double farX = std::max<double>(std::fabs(double(cx)), std::fabs(double(cx) - (kWidthPx - 1)));
  double farY = std::max<double>(std::fabs(double(cy)), std::fabs(double(cy) - (kHeightPx - 1)));
  double nearest = std::hypot(nearestX - cx, nearestY - cy);
  if (radiusPx + 1 < nearest || radiusPx - 1 > std::hypot(farX, farY)) return;
  if (radiusPx > 2e6) return;  // only a sliver could show; not worth millions of steps
  int r = roundToPixel(radiusPx);
  if (r == 0) {
    putPixel(pixels, cx, cy, colour);
    return;
  }
  // Midpoint circle, eight octants.
  int px = r, py = 0, error = 1 - r;
  while (px >= py) {
    putPixel(pixels, cx + px, cy + py, colour);
    putPixel(pixels, cx - px, cy + py, colour);
    putPixel(pixels, cx + px, cy - py, colour);
    putPixel(pixels, cx - px, cy - py, colour);
    putPixel(pixels, cx + py, cy + px, colour);
    putPixel(pixels, cx - py, cy + px, colour);
    putPixel(pixels, cx + py, cy - px, colour);
    putPixel(pixels, cx - py, cy - px, colour);
    ++py;
    if (error < 0) {
      error += 2 * py + 1;
    } else {
      --px;
      error += 2 * (py - px) + 1;
    }
  }
}

// Scan-line fill with an explicit stack of seeds (no recursion): every pixel
// connected to the start (four-way) that is not of the border colour.
void rasterFloodFill(RasterPixels& pixels, int startColumn, int startRow, int fillColour, int borderColour) {
  if (startColumn < 0 || startColumn >= kWidthPx || startRow < 0 || startRow >= kHeightPx) return;
  const std::uint8_t border = colourIndex(borderColour), paint = colourIndex(fillColour);
  auto at = [&](int c, int r) { return static_cast<std::size_t>(r) * kWidthPx + static_cast<std::size_t>(c); };
  if (pixels[at(startColumn, startRow)] == border) return;
  std::vector<std::uint8_t> done(pixels.size(), 0);
  std::vector<std::pair<int, int>> seeds{{startColumn, startRow}};
  auto open = [&](int c, int r) { return pixels[at(c, r)] != border && !done[at(c, r)]; };
  while (!seeds.empty()) {
    auto [c, r] = seeds.back();
    seeds.pop_back();
    if (!open(c, r)) continue;
    int left = c, right = c;
    while (left > 0 && open(left - 1, r)) --left;
    while (right < kWidthPx - 1 && open(right + 1, r)) ++right;
    for (int i = left; i <= right; ++i) {
      pixels[at(i, r)] = paint;
      done[at(i, r)] = 1;
    }
    for (int nr : {r - 1, r + 1}) {
      if (nr < 0 || nr >= kHeightPx) continue;
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        bool o = open(i, nr);
        if (o && !inRun) seeds.emplace_back(i, nr);
        inRun = o;
      }
    }
  }
}

}  // namespace ky
