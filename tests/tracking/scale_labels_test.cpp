// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>

#include "text/main_panels.h"
#include "tracking/doppler_meter.h"
#include "tracking/polar_plot.h"

namespace ky {
namespace {

// FNV-1a over the pixel indices: one number that changes with any pixel.
std::uint64_t pixelHash(const Framebuffer& screen) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t p : screen.pixels()) hash = (hash ^ p) * 1099511628211ull;
  return hash;
}

Framebuffer meterOnMainScreen(float spanKHz) {
  Framebuffer screen;
  drawPanels(screen);
  drawMeterScale(screen, 26, 414, spanKHz);
  return screen;
}

// The label anchors of +h and -h: (x0 + 100, y0 + 38) and (x0 + 4, y0 + 38)
// in screenWindow, so pixel row 28 at columns 125 and 29, above the white
// box on the panel's colour 0.
constexpr int kLabelRow = 28, kPlusColumn = 125, kMinusColumn = 29;

// Spans whose half ends in 1, 4 or 7: those digits leave the lower-left
// corner of their cell empty, where the pen was set.
TEST(MeterScaleLabels, DigitsOneFourAndSevenLeaveNoDotAtTheAnchor) {
  for (float spanKHz : {2.f, 3.f, 8.f, 14.f, 22.f, 34.f, 94.f}) {
    const Framebuffer screen = meterOnMainScreen(spanKHz);
    EXPECT_EQ(screen.pixelAt(kPlusColumn, kLabelRow), 0) << spanKHz;
    EXPECT_EQ(screen.pixelAt(kMinusColumn, kLabelRow), 0) << spanKHz;
    // The 1's own stroke is still there, three pixels right of the anchor.
    if (spanKHz == 3.f) {
      EXPECT_EQ(screen.pixelAt(kPlusColumn + 2, kLabelRow - 3), 8);
    }
  }
}

// Each label's anchor is the first pixel of its units digit for every other
// digit, so those labels, the rest of the meter and the polar plot are as they
// were drawn when the anchor pixel was plotted. The figures are the hashes of
// those drawings; for spans 3, 8 and 22 the same drawings with the two anchor
// pixels in the background colour.
TEST(MeterScaleLabels, EverythingElseStaysPixelForPixel) {
  struct Case {
    float spanKHz;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {1, 0xe57b0db06cd5af87ull},  {10, 0x62d366b73e574867ull}, {200, 0xe15cfd003446ce1dull},
      {3, 0x7399746fed3f3c87ull},  {8, 0x0a00c3698c5f3f87ull},  {22, 0x7962659aa0f43ac7ull},
  };
  for (const Case& c : cases) EXPECT_EQ(pixelHash(meterOnMainScreen(c.spanKHz)), c.hash) << c.spanKHz;

  Framebuffer screen;
  drawPanels(screen);
  drawPlotFrame(screen);
  EXPECT_EQ(pixelHash(screen), 0xbdf0b20e5241b95bull);
}

}  // namespace
}  // namespace ky
