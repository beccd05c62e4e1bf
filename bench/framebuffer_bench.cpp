// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/framebuffer.h"

namespace {

// A full screen of text: 30 rows of 80 characters.
void BM_FullScreenOfText(benchmark::State& state) {
  ky::Framebuffer screen;
  std::string line;
  for (int i = 0; i < ky::Framebuffer::kColumns; ++i) line += static_cast<char>(33 + i);
  for (auto _ : state) {
    for (int row = 1; row <= ky::Framebuffer::kRows; ++row) {
      screen.locate(row, 1);
      screen.printInline(line);
    }
    benchmark::DoNotOptimize(screen.pixels().data());
  }
}
BENCHMARK(BM_FullScreenOfText)->Unit(benchmark::kMicrosecond);

// The palette applied to one frame, as the window shows it.
void BM_RenderRgbFrame(benchmark::State& state) {
  ky::Framebuffer screen;
  for (int i = 0; i < 16; ++i) screen.filledBox(i * 40, 0, i * 40 + 39, 479, i);
  std::vector<std::uint32_t> out(ky::Framebuffer::kWidthPx * ky::Framebuffer::kHeightPx);
  for (auto _ : state) {
    ky::renderRgb(screen, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderRgbFrame)->Unit(benchmark::kMicrosecond);

// The white disc of the sky plot: circle and flood fill (after wiping the
// screen, so each pass fills the whole disc again).
void BM_PlotDisc(benchmark::State& state) {
  ky::Framebuffer screen;
  screen.setWorldWindow(-323, -296, 316, 183);
  for (auto _ : state) {
    screen.fill(0);
    screen.circle(0, 0, 1.025 * 117, 15);
    screen.floodFill(5, 5, 15, 15);
    benchmark::DoNotOptimize(screen.pixels().data());
  }
}
BENCHMARK(BM_PlotDisc)->Unit(benchmark::kMicrosecond);

}  // namespace
