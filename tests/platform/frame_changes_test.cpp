// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/frame_changes.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/framebuffer.h"

namespace ky {
namespace {

// Checks that the rectangles from changedRects are enough to bring an older frame up to a newer
// one. converted renders a whole screen to 32-bit colours at a given scale, while applyChanges
// redoes just the changed rectangles in an older rendering; both must end up equal. Other tests
// pin the exact rectangles, copy palette numbers instead of colours, and hold the conversion
// against renderRgb.
constexpr int kW = Framebuffer::kWidthPx, kH = Framebuffer::kHeightPx;

std::vector<std::uint32_t> converted(const Framebuffer& screen, int scale) {
  // The pitch counts pixels, not bytes. At scale 2 a row is 1280 entries and the buffer 1280 *
  // 960.
  const std::size_t pitchPx = std::size_t(kW) * std::size_t(scale);
  std::vector<std::uint32_t> out(pitchPx * kH * std::size_t(scale));
  convertRect(screen.pixels(), screen.paletteRgb(), wholePicture(), scale, out.data(), pitchPx);
  return out;
}

// Brings `out` (the conversion of `before`) up to `after` through the
// changed rectangles alone.
void applyChanges(const Framebuffer& before, const Framebuffer& after, int scale, std::vector<std::uint32_t>& out) {
  const std::size_t pitchPx = std::size_t(kW) * std::size_t(scale);
  // The output pointer starts at the rectangle's scaled top left corner, while the pitch stays
  // that of the whole picture so that each row lands under the last.
  for (const PixelRect& r : changedRects(before.pixels(), after.pixels()))
    convertRect(after.pixels(), after.paletteRgb(), r, scale, out.data() + scaledOffset(r, scale, pitchPx), pitchPx);
}

TEST(FrameChanges, TheRectanglesHoldEveryChangedPixelAndNoneOverlap) {
  // Rectangles are x, y, width, height. Columns widen to whole groups of 8, so pixel 100 gives x
  // 96, while rows stay tight within a band of 16: rows 40 and 44 give y 40, height 5. Pixels 10
  // and 30 lie in groups 1 and 3 and join into 8 to 31; pixel 40 lies in group 5 and stays apart.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> pixels;  // (column, row) set to colour 9
    std::vector<PixelRect> rects;
  } cases[] = {
      {"nothing", {}, {}},
      {"top left corner", {{0, 0}}, {{0, 0, 8, 1}}},
      {"bottom right corner", {{639, 479}}, {{632, 479, 8, 1}}},
      {"last row of a text row and first of the next", {{100, 15}, {100, 16}}, {{96, 15, 8, 1}, {96, 16, 8, 1}}},
      {"one band, far apart: two", {{10, 40}, {600, 44}}, {{8, 40, 8, 5}, {600, 40, 8, 5}}},
      {"one band, two columns apart: joined", {{10, 40}, {30, 40}}, {{8, 40, 24, 1}}},
      {"one band, three columns apart: two", {{10, 40}, {40, 40}}, {{8, 40, 8, 1}, {40, 40, 8, 1}}},
  };
  for (const Case& c : cases) {
    Framebuffer before, after;
    for (auto [x, y] : c.pixels) after.setPixel(x, y, 9);
    EXPECT_EQ(changedRects(before.pixels(), after.pixels()), c.rects) << c.what;
  }
}

TEST(FrameChanges, ChangedRectanglesGiveTheFullConversionAtEveryScale) {
  Framebuffer before, after;
  // changedRects sees only the pixels, so both frames need the same palette; a palette difference
  // would not appear in any rectangle.
  before.setPalette(0, 50, 50, 45);
  after.setPalette(0, 50, 50, 45);
  // Sixteen stripes of 40 columns fill the width and bring in every colour.
  for (int i = 0; i < 16; ++i) before.filledBox(i * 40, 0, i * 40 + 39, 479, i);
  after = before;
  after.printAt(3, 53, "10:08:01");
  after.circle(323, 183, 50, 12);
  after.setPixel(639, 479, 1);
  after.line(0, 0, 639, 479, 14);
  for (int scale : {1, 2, 3}) {
    std::vector<std::uint32_t> out = converted(before, scale);
    applyChanges(before, after, scale, out);
    EXPECT_EQ(out, converted(after, scale)) << "scale " << scale;
  }
}

TEST(FrameChanges, CopyingTheChangedRectanglesMakesTheFramesEqual) {
  Framebuffer before, after;
  after.printAt(3, 53, "10:08:01");
  after.circle(323, 183, 50, 12);
  after.setPixel(639, 479, 1);
  std::vector<std::uint8_t> shown = before.pixels();
  // The rectangles are worked out in full before copyRects starts writing to shown, so the copy
  // cannot disturb the comparison.
  copyRects(after.pixels(), changedRects(shown, after.pixels()), shown);
  EXPECT_EQ(shown, after.pixels());
}

TEST(FrameChanges, WholePictureConvertsLikeTheScreenshotRendering) {
  Framebuffer screen;
  for (int i = 0; i < 16; ++i) screen.filledBox(i * 40, 0, i * 40 + 39, 479, i);
  std::vector<std::uint32_t> rgb(std::size_t(kW) * kH);
  renderRgb(screen, rgb.data());
  EXPECT_EQ(converted(screen, 1), rgb);
  const std::vector<std::uint32_t> doubled = converted(screen, 2);
  // The points include corners and both sides of the stripe edge between columns 39 and 40. At
  // scale 2 each pixel becomes a 2 by 2 block: (40, 5) fills columns 80 and 81 of rows 10 and 11.
  for (auto [x, y] : {std::pair{0, 0}, {39, 5}, {40, 5}, {639, 479}, {321, 200}})
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        EXPECT_EQ(doubled[std::size_t((y * 2 + i) * kW * 2 + x * 2 + j)], rgb[std::size_t(y * kW + x)]) << x << "," << y;
}

}  // namespace
}  // namespace ky
