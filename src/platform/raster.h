// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Raster drawing on the 640 x 480 plane of palette indices, in pixel
// coordinates (column right, row down): the line, box, circle and flood-fill
// algorithms behind the framebuffer's world-coordinate calls. Pixels outside
// the plane are clipped.
#include <cstdint>
#include <vector>

namespace ky {

inline constexpr int kRasterWidthPx = 640;
inline constexpr int kRasterHeightPx = 480;

using RasterPixels = std::vector<std::uint8_t>;  // row-major, kRasterWidthPx x kRasterHeightPx

// The nearest whole pixel; far values (and NaN) are held to +-1e9.
int roundToPixel(double v);

void putPixel(RasterPixels& pixels, int column, int row, int colour);

// A line between two fractional pixel positions, both end pixels included;
// `pattern` runs on from pixel to pixel, bit 15 first.
void rasterLine(RasterPixels& pixels, double column1, double row1, double column2, double row2, int colour,
                std::uint16_t pattern);

// Every pixel between the two corners, both included.
void rasterFilledBox(RasterPixels& pixels, int column1, int row1, int column2, int row2, int colour);

// A circle of `radiusPx` around the pixel (column, row).
void rasterCircle(RasterPixels& pixels, int column, int row, double radiusPx, int colour);

// Fills from the pixel (column, row) with `fillColour` up to pixels of
// `borderColour`.
void rasterFloodFill(RasterPixels& pixels, int column, int row, int fillColour, int borderColour);

}  // namespace ky
