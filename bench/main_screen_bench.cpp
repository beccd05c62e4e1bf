// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen is redrawn whole at every return to it, and the plot frame
// at every start of tracking and of the pass search and on the redraw key.
#include <benchmark/benchmark.h>

#include "platform/headless.h"
#include "shell/dispatcher.h"
#include "shell/main_cycle.h"
#include "station/settings_file.h"
#include "tracking/polar_plot.h"

namespace {

void BM_DrawMainScreen(benchmark::State& state) {
  ky::Headless headless;
  ky::Program program(headless.platform());
  ky::applyDefaultSettings(program.settings);
  for (auto _ : state) {
    headless.screen.clear();
    ky::drawMainScreen(program);
    benchmark::DoNotOptimize(headless.screen.pixels().data());
  }
}
BENCHMARK(BM_DrawMainScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawPlotFrame(benchmark::State& state) {
  ky::Framebuffer screen;
  for (auto _ : state) {
    ky::drawPlotFrame(screen);
    benchmark::DoNotOptimize(screen.pixels().data());
  }
}
BENCHMARK(BM_DrawPlotFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
