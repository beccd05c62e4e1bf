// SPDX-License-Identifier: GPL-3.0-or-later
// The bands of rows a frame compares: every pixel a drawing call changes
// lies in a band it marks, and a small drawing marks only the bands it
// touches.
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "platform/frame_changes.h"
#include "platform/framebuffer.h"

namespace ky {
namespace {

// Compares framebuffers pixel by pixel to check the band marks that drawing calls leave behind. A
// set of bands is a 32-bit mask with one bit per group of kBandRows rows, counted from the top.
// The first test runs a table of drawings and holds drawnBands against the mask from bandsChanged;
// the second hands such a mask to changedRects to limit what it compares.
constexpr int kW = Framebuffer::kWidthPx, kH = Framebuffer::kHeightPx;

// Finds the bands from the pixels alone, without the framebuffer's own marks. With 16 rows to a
// band, row 100 sets bit 6, and the 480 rows need 30 bits.
std::uint32_t bandsChanged(const Framebuffer& before, const Framebuffer& after) {
  std::uint32_t bands = 0;
  for (int row = 0; row < kH; ++row)
    for (int column = 0; column < kW; ++column)
      if (before.pixelAt(column, row) != after.pixelAt(column, row)) bands |= 1u << (row / Framebuffer::kBandRows);
  return bands;
}

struct Drawing {
  const char* what;
  std::function<void(Framebuffer&)> draw;
  int mostBands;  // the bands a drawing this small may mark
};

TEST(DrawnBands, EveryChangedPixelLiesInABandTheDrawingMarked) {
  // The last number is an upper limit, not an exact count. The line over rows 30 to 40 touches
  // bands 1 and 2 and may mark 2; the box over rows 50 to 70 touches bands 3 and 4 and may mark 3.
  const Drawing drawings[] = {
      {"a pixel", [](Framebuffer& s) { s.setPixel(100, 200, 9); }, 1},
      {"a line across two bands", [](Framebuffer& s) { s.line(10, 30, 300, 40, 12); }, 2},
      {"a dotted line", [](Framebuffer& s) { s.line(10, 100, 10, 130, 12, 0x8888); }, 3},
      {"a box", [](Framebuffer& s) { s.box(50, 50, 90, 70, 14); }, 3},
      {"a filled box", [](Framebuffer& s) { s.filledBox(200, 300, 260, 310, 5); }, 2},
      {"a circle", [](Framebuffer& s) { s.circle(320, 240, 30, 15); }, 5},
      {"a circle partly off the screen", [](Framebuffer& s) { s.circle(10, 5, 40, 15); }, 4},
      {"a path", [](Framebuffer& s) {
         s.moveTo(300, 200);
         s.drawPath("c12 u6 r4 d6 l4");
       }, 2},
      {"text on one row", [](Framebuffer& s) { s.printAt(3, 53, "10:08:01"); }, 1},
      {"text that wraps", [](Framebuffer& s) { s.printAt(12, 75, "a text too long for its row"); }, 2},
      {"text on the last row, which scrolls", [](Framebuffer& s) { s.printAt(30, 1, "the last row"); }, 30},
      {"a fill", [](Framebuffer& s) { s.fill(3); }, 30},
      {"a flood fill", [](Framebuffer& s) {
         s.box(100, 100, 140, 140, 15);
         s.floodFill(120, 120, 4, 15);
       }, 30},
  };
  for (const Drawing& d : drawings) {
    SCOPED_TRACE(d.what);
    Framebuffer before;
    // A grey screen full of text lets a scroll or a text background show up as changed pixels,
    // which a black screen would hide.
    before.filledBox(0, 0, kW - 1, kH - 1, 7);
    for (int row = 1; row <= 30; ++row) before.printAt(row, 1, std::string(40, 'x'));
    // Marks left over from preparing the screen are taken off before drawing, so drawnBands then
    // speaks for this drawing alone.
    Framebuffer after = before;
    (void)after.takeDrawnBands();
    d.draw(after);
    const std::uint32_t drawn = after.drawnBands();
    const std::uint32_t changed = bandsChanged(before, after);
    // Without a change the next check would hold for any marks at all.
    EXPECT_NE(changed, 0u);
    // The expression keeps the bands that changed but were not marked. Marking too many is allowed
    // here and limited by the next check.
    EXPECT_EQ(changed & ~drawn, 0u) << "changed " << std::hex << changed << ", marked " << drawn;
    EXPECT_LE(std::popcount(drawn), d.mostBands);
    // Taken once: nothing is marked until the next drawing.
    EXPECT_EQ(after.takeDrawnBands(), drawn);
    EXPECT_EQ(after.drawnBands(), 0u);
  }
}

TEST(DrawnBands, OnlyTheBandsGivenAreCompared) {
  Framebuffer before, after;
  after.setPixel(10, 20, 9);   // band 1
  after.setPixel(10, 100, 9);  // band 6
  EXPECT_EQ(changedRects(before.pixels(), after.pixels()).size(), 2u);
  // The pixel in band 1 differs as well but is not reported, since its bit is not in the mask. An
  // empty mask reports nothing even though the frames differ.
  const std::vector<PixelRect> band6 = changedRects(before.pixels(), after.pixels(), 1u << 6);
  ASSERT_EQ(band6.size(), 1u);
  EXPECT_EQ(band6[0].y, 100);
  EXPECT_TRUE(changedRects(before.pixels(), after.pixels(), 0).empty());
}

}  // namespace
}  // namespace ky
