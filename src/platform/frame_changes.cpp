// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/frame_changes.h"

#include <algorithm>
#include <cstring>

#include "platform/framebuffer.h"

namespace ky {

namespace {

// Finds where an indexed picture differs from the one shown before, and copies or converts just
// those parts. changedRects narrows each marked band to its changed rows and chunks; copyRects can
// then bring the older picture up to date with the same rectangles, while convertRect turns one
// rectangle into 32-bit pixels and scaledOffset tells where it goes in a whole enlarged output.
// The pictures are row-major, one byte a pixel, and must have the full size.
constexpr int kBandRows = Framebuffer::kBandRows;  // one text row
constexpr int kChunkPx = 8;     // one text column
constexpr int kChunks = Framebuffer::kWidthPx / kChunkPx;
// Changed chunks this close on one band are sent as one rectangle: fewer,
// slightly larger uploads cost less than many tiny ones.
constexpr int kJoinGapChunks = 2;

}  // namespace

PixelRect wholePicture() { return PixelRect{0, 0, Framebuffer::kWidthPx, Framebuffer::kHeightPx}; }

// With scale 2 and a pitch of 1280, a rectangle at x 8, y 16 starts at 16 x 2 x 1280 + 8 x 2 =
// 40976.
std::size_t scaledOffset(PixelRect rect, int scale, std::size_t pitchPx) {
  return std::size_t(rect.y) * std::size_t(scale) * pitchPx + std::size_t(rect.x) * std::size_t(scale);
}

std::vector<PixelRect> changedRects(const std::vector<std::uint8_t>& shown, const std::vector<std::uint8_t>& now,
                                    std::uint32_t bands) {
  std::vector<PixelRect> rects;
  constexpr int width = Framebuffer::kWidthPx;
  for (int top = 0; top < Framebuffer::kHeightPx; top += kBandRows) {
    // An unmarked band is not compared at all, so a difference there goes unreported: whoever
    // draws must have marked it.
    if ((bands & (1u << (top / kBandRows))) == 0) continue;
    std::array<bool, kChunks> changed{};
    int firstRow = -1, lastRow = -1;
    for (int row = top; row < top + kBandRows; ++row) {
      const std::uint8_t* a = shown.data() + std::size_t(row) * width;
      const std::uint8_t* b = now.data() + std::size_t(row) * width;
      if (std::memcmp(a, b, width) == 0) continue;
      if (firstRow < 0) firstRow = row;
      lastRow = row;
      for (std::size_t chunk = 0; chunk < changed.size(); ++chunk) {
        const std::size_t at = chunk * kChunkPx;
        // The flags gather over all rows of the band, so its rectangles share one height, from the
        // first changed row to the last.
        if (!changed[chunk] && std::memcmp(a + at, b + at, kChunkPx) != 0) changed[chunk] = true;
      }
    }
    if (firstRow < 0) continue;
    for (int chunk = 0; chunk < kChunks;) {
      if (!changed[std::size_t(chunk)]) {
        ++chunk;
        continue;
      }
      int end = chunk + 1;  // one past the last changed chunk of this rectangle
      // The limit moves along with `end`. With chunks 3 and 6 changed, `end` starts at 4 and chunk
      // 6 is still within reach, giving one rectangle at x 24, 32 pixels wide; with 3 and 7 there
      // are two.
      for (int next = end; next < kChunks && next <= end + kJoinGapChunks; ++next)
        if (changed[std::size_t(next)]) end = next + 1;
      rects.push_back(PixelRect{chunk * kChunkPx, firstRow, (end - chunk) * kChunkPx, lastRow - firstRow + 1});
      chunk = end;
    }
  }
  return rects;
}

void copyRects(const std::vector<std::uint8_t>& from, const std::vector<PixelRect>& rects,
               std::vector<std::uint8_t>& to) {
  for (const PixelRect& r : rects)
    for (int y = r.y; y < r.y + r.height; ++y) {
      const std::size_t at = std::size_t(y) * Framebuffer::kWidthPx + std::size_t(r.x);
      std::memcpy(to.data() + at, from.data() + at, std::size_t(r.width));
    }
}

void convertRect(const std::vector<std::uint8_t>& pixels, const std::array<std::uint32_t, 16>& palette,
                 PixelRect rect, int scale, std::uint32_t* out, std::size_t pitchPx) {
  const std::size_t rowPx = std::size_t(rect.width) * std::size_t(scale);
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::uint8_t* in = pixels.data() + std::size_t(y) * Framebuffer::kWidthPx + std::size_t(rect.x);
    // Rows count from the rectangle's top, since `out` already points at its top left corner.
    std::uint32_t* first = out + std::size_t(y - rect.y) * std::size_t(scale) * pitchPx;
    std::uint32_t* wide = first;
    if (scale == 1) {
      for (int x = 0; x < rect.width; ++x) *wide++ = palette[in[x] & 15];
      continue;
    }
    for (int x = 0; x < rect.width; ++x) {
      const std::uint32_t colour = palette[in[x] & 15];
      for (int k = 0; k < scale; ++k) *wide++ = colour;
    }
    // Only the first output row is coloured pixel by pixel; the others are copies of it. They are
    // rowPx long, not a whole pitch, so pixels beside the rectangle stay as they are.
    for (int k = 1; k < scale; ++k) std::memcpy(first + std::size_t(k) * pitchPx, first, rowPx * sizeof(std::uint32_t));
  }
}

}  // namespace ky
