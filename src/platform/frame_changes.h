// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a frame changed since the one shown before it, and the conversion of
// those parts of the indexed picture to 0xRRGGBB pixels. A tracking frame
// changes a few text cells and the pointer: converting and sending only those
// keeps showing it cheap.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ky {

// A rectangle of picture pixels: columns x .. x + width - 1, rows y .. y + height - 1.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The whole 640 x 480 picture.
PixelRect wholePicture();

// Where `rect`'s top left goes in an output that holds the whole picture
// enlarged `scale` times, `pitchPx` pixels a row.
std::size_t scaledOffset(PixelRect rect, int scale, std::size_t pitchPx);

// Rectangles that together hold every pixel where `now` differs from
// `shown` (both row-major 640 x 480 indices) within the 16-row bands set in
// `bands` (bit b for band b, Framebuffer::drawnBands), none overlapping
// another. Empty when nothing changed. They follow the 16-pixel text rows
// and 8-pixel columns, with near neighbours on a row joined.
std::vector<PixelRect> changedRects(const std::vector<std::uint8_t>& shown, const std::vector<std::uint8_t>& now,
                                    std::uint32_t bands = ~std::uint32_t{0});

// Copies the `rects` of picture `from` into picture `to` (both 640 x 480).
void copyRects(const std::vector<std::uint8_t>& from, const std::vector<PixelRect>& rects,
               std::vector<std::uint8_t>& to);

// Converts `rect` of `pixels` through `palette` into `out`, each picture
// pixel enlarged to `scale` x `scale` output pixels: picture pixel
// (rect.x + u, rect.y + v) fills out[(v * scale + i) * pitchPx + u * scale + j]
// for i, j < scale. `out` is where the rectangle's top left goes; pitchPx is
// the output's row length in pixels.
void convertRect(const std::vector<std::uint8_t>& pixels, const std::array<std::uint32_t, 16>& palette,
                 PixelRect rect, int scale, std::uint32_t* out, std::size_t pitchPx);

}  // namespace ky
