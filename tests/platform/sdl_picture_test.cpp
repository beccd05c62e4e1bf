// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows, read back from it, under SDL's dummy video driver:
// the window framebuffer (the drawing used without a graphics processor) and
// SDL's software renderer (a renderer named by SDL_RENDER_DRIVER), at every
// whole-number scale and in full screen, after whole frames and after frames
// sent as their changed rectangles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/sdl/sdl_host.h"

namespace ky {
namespace {

constexpr int kW = Framebuffer::kWidthPx, kH = Framebuffer::kHeightPx;

// The picture centred at the largest whole-number scale that fits, on black.
std::vector<std::uint32_t> expectedOutput(const Framebuffer& screen, int width, int height) {
  std::vector<std::uint32_t> rgb(std::size_t(kW) * kH);
  renderRgb(screen, rgb.data());
  const int scale = std::max(1, std::min(width / kW, height / kH));
  const int left = (width - kW * scale) / 2, top = (height - kH * scale) / 2;
  std::vector<std::uint32_t> out(std::size_t(width) * std::size_t(height), 0);
  for (int y = 0; y < kH * scale; ++y)
    for (int x = 0; x < kW * scale; ++x)
      if (left + x >= 0 && left + x < width && top + y >= 0 && top + y < height)
        out[std::size_t((top + y) * width + left + x)] = rgb[std::size_t(y / scale * kW + x / scale)];
  return out;
}

// The first output pixel that differs, as text, or "" when none does.
std::string firstDifference(const SdlHost& host, const Framebuffer& screen) {
  const WindowPicture::Shown shown = host.picture().readBack();
  const std::vector<std::uint32_t> expected = expectedOutput(screen, shown.width, shown.height);
  if (shown.pixels.size() != expected.size()) return "no picture";
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (shown.pixels[i] != expected[i])
      return "at " + std::to_string(i % std::size_t(shown.width)) + "," + std::to_string(i / std::size_t(shown.width)) + " of " +
             std::to_string(shown.width) + "x" + std::to_string(shown.height) + ": shown " +
             std::to_string(shown.pixels[i]) + ", expected " + std::to_string(expected[i]);
  return "";
}

void drawPicture(Framebuffer& screen) {
  screen.setPalette(0, 50, 50, 45);
  for (int i = 0; i < 16; ++i) screen.filledBox(i * 40, 0, i * 40 + 39, 479, i);
  screen.setTextColour(8);
  screen.printAt(3, 53, "10:08:00");
  screen.printAt(30, 73, "corner");
  screen.line(0, 0, 639, 479, 14);
  screen.setPixel(639, 0, 15);
}

// A tracking frame's worth of change: a few cells and a small shape.
void changeALittle(Framebuffer& screen, int step) {
  screen.printAt(3, 53, "10:08:0" + std::to_string(step % 10));
  screen.printAt(25, 21, std::to_string(100 + step));
  screen.circle(323 + step, 183, 6, (step % 15) + 1);
  screen.setPixel(step, 479, 12);
}

class SdlPicture : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void SetUp() override {
    if (*GetParam()) setenv("SDL_RENDER_DRIVER", GetParam(), 1);
    host = std::make_unique<SdlHost>(screen);
    unsetenv("SDL_RENDER_DRIVER");
  }
  void TearDown() override { host.reset(); }
  void resize(int scale) {
    SDL_SetWindowSize(host->window(), kW * scale, kH * scale);
    host->pollKey();  // the window takes its size and is drawn again
  }
  void toggleFullscreen() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F11;
    event.key.keysym.mod = KMOD_NUM;
    SDL_PushEvent(&event);
    host->pollKey();
  }

  Framebuffer screen;
  std::unique_ptr<SdlHost> host;
};

TEST_P(SdlPicture, DrawsWithTheWayChosen) {
  EXPECT_EQ(host->picture().usesRenderer(), *GetParam() != '\0');
}

TEST_P(SdlPicture, ShowsThePicturePixelForPixelAtEveryScaleAfterWholeAndChangedFrames) {
  drawPicture(screen);
  for (int scale : {1, 2, 3}) {
    resize(scale);
    host->present();
    ASSERT_EQ(firstDifference(*host, screen), "") << "scale " << scale << ", whole frame";
    for (int step = 1; step <= 3; ++step) {
      changeALittle(screen, step + scale * 10);
      host->present();
      ASSERT_EQ(firstDifference(*host, screen), "") << "scale " << scale << ", changed frame " << step;
    }
  }
  screen.setPalette(14, 63, 0, 63);
  host->present();
  EXPECT_EQ(firstDifference(*host, screen), "") << "after a palette change";
}

TEST_P(SdlPicture, ShowsThePicturePixelForPixelInFullScreen) {
  drawPicture(screen);
  resize(1);
  toggleFullscreen();
  ASSERT_TRUE(host->isFullscreen());
  ASSERT_GT(host->picture().readBack().width, kW);  // the desktop, with black around the picture
  ASSERT_EQ(firstDifference(*host, screen), "") << "whole frame";
  changeALittle(screen, 5);
  host->present();
  ASSERT_EQ(firstDifference(*host, screen), "") << "changed frame";
  toggleFullscreen();
  changeALittle(screen, 6);
  host->present();
  EXPECT_EQ(firstDifference(*host, screen), "") << "back in the window";
}

INSTANTIATE_TEST_SUITE_P(Drawings, SdlPicture, ::testing::Values("", "software"),
                         [](const ::testing::TestParamInfo<const char*>& testCase) {
                           return std::string(*testCase.param ? "SoftwareRenderer" : "WindowFramebuffer");
                         });

}  // namespace
}  // namespace ky
