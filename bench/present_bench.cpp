// Showing one frame in the window: the palette applied, the texture updated
// and scaled to the window, under SDL's dummy video driver (software
// rendering, no display needed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/framebuffer.h"
#include "platform/sdl/sdl_host.h"

namespace {

// Argument: the whole-number scale of the window.
void BM_PresentFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ky::Framebuffer screen;
  for (int i = 0; i < 16; ++i) screen.filledBox(i * 40, 0, i * 40 + 39, 479, i);
  screen.printAt(15, 30, "Ky_PZ");
  ky::SdlHost host(screen);
  const int scale = int(state.range(0));
  SDL_SetWindowSize(host.window(), ky::Framebuffer::kWidthPx * scale, ky::Framebuffer::kHeightPx * scale);
  host.pollKey();  // let the window take its new size
  for (auto _ : state) host.present();
}
BENCHMARK(BM_PresentFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
