// SPDX-License-Identifier: GPL-3.0-or-later
// Showing frames in the window: the palette applied, the picture converted,
// uploaded and scaled to the window. Under SDL's dummy video driver when no
// display is set; the measuring script runs it under Xvfb.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/framebuffer.h"
#include "platform/headless.h"
#include "platform/sdl/sdl_host.h"
#include "state/program.h"
#include "sun_tracking.h"
#include "tracking/tracking_pass.h"
#include "shell/page_parts.h"

namespace {

void useDummyVideoWithoutDisplay() {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
}

void sizeWindow(ky::SdlHost& host, int scale) {
  SDL_SetWindowSize(host.window(), ky::Framebuffer::kWidthPx * scale, ky::Framebuffer::kHeightPx * scale);
  host.pollKey();  // let the window take its new size
  host.present();
}

// Argument: the whole-number scale of the window. The same picture every
// time.
void BM_PresentFrame(benchmark::State& state) {
  useDummyVideoWithoutDisplay();
  ky::Framebuffer screen;
  for (int i = 0; i < 16; ++i) screen.filledBox(i * 40, 0, i * 40 + 39, 479, i);
  screen.printAt(15, 30, "Ky_PZ");
  ky::SdlHost host(screen);
  sizeWindow(host, int(state.range(0)));
  for (auto _ : state) host.present();
}
BENCHMARK(BM_PresentFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One tracking frame as the operator sees it: the sun tracked one second
// further (time, numbers and pointer drawn by the tracking pass on a
// headless platform, outside the timing), then the frame presented.
void BM_PresentTrackingFrame(benchmark::State& state) {
  useDummyVideoWithoutDisplay();
  ky::Headless h;
  ky::Program program(h.platform());
  bench::startSunTracking(program, 0);
  (void)ky::runTrackingPass(trackingParts(program));
  ky::SdlHost window(h.screen);
  sizeWindow(window, int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    h.clock.advanceSeconds(1);
    (void)ky::runTrackingPass(trackingParts(program));
    h.port.clear();
    state.ResumeTiming();
    window.present();
  }
}
BENCHMARK(BM_PresentTrackingFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
