// SPDX-License-Identifier: GPL-3.0-or-later
// One pass of the tracking loop on the headless platform: evaluation, rotator
// and Doppler rules, meter needle, the ten port writes (recorded, so without
// their pauses), the numbers, the pointer and one key poll.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/frame_changes.h"
#include "platform/headless.h"
#include "text/main_panels.h"
#include "state/program.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"
#include "support/tracking_station.h"
#include "sun_tracking.h"
#include "shell/page_parts.h"

namespace {

struct TrackingScreen {
  ky::Headless h;
  ky::Program program{h.platform()};

  // `links`: the rotator and the radio on Hamlib's dummies, opened directly.
  explicit TrackingScreen(bool links = false) {
    program.settings = ky::trackingStation();
    ky::StationSettings& s = program.settings;
    if (links) {
      s.rotatorEnabled = 1;
      s.rotatorAddress = "1 none";
      s.radioAddress = "1 none";
    }
    ky::configureEquipment(program);
    program.satellite = ky::loadSatellite(s);
    h.clock.set({2026, 6, 21, 10, 8, 0});  // the satellite in view
    ky::drawPanels(h.screen);
    ky::drawTrackingScreen(trackingParts(program));
  }
};

// Most passes see the second of the pass before: nothing is erased.
void BM_TrackingPassSameSecond(benchmark::State& state) {
  TrackingScreen t;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ky::runTrackingPass(trackingParts(t.program)));
    t.h.port.clear();
  }
}
BENCHMARK(BM_TrackingPassSameSecond)->Unit(benchmark::kMicrosecond);

// A new second every pass: the pointer is erased and the frame repaired.
void BM_TrackingPassNewSecond(benchmark::State& state) {
  TrackingScreen t;
  for (auto _ : state) {
    t.h.clock.advanceSeconds(1);
    benchmark::DoNotOptimize(ky::runTrackingPass(trackingParts(t.program)));
    t.h.port.clear();
  }
}
BENCHMARK(BM_TrackingPassNewSecond)->Unit(benchmark::kMicrosecond);

// The same with both links in use: a pass only hands the newest command to
// each link's thread and reads what they last published.
void BM_TrackingPassNewSecondWithLinks(benchmark::State& state) {
  TrackingScreen t(true);
  for (auto _ : state) {
    t.h.clock.advanceSeconds(1);
    benchmark::DoNotOptimize(ky::runTrackingPass(trackingParts(t.program)));
    t.h.port.clear();
  }
}
BENCHMARK(BM_TrackingPassNewSecondWithLinks)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One second of tracking the sun without a port, as the loop is paced, with
// the frames the window would compare: a figure of the processor share
// (counter core_percent: the benchmark's processor time for one second of
// tracking, in percent of a core) and of the wake-ups (wakeups_per_s: the
// waits of one second). Argument 1 is the loop's pace (a wait of
// kIdlePassWait a pass, and the bands drawn compared at each frame);
// argument 0 today's former one for comparison (a wait of 10 ms a pass,
// 100 passes a second, the whole frame compared 60 times a second).
// No port: its pauses do not pace the loop, the loop's own wait does.
class NoPort : public ky::Port {
 public:
  void write(std::uint16_t, std::uint8_t) override {}
  void pause(std::chrono::microseconds) override {}
  bool isActive() const override { return false; }
};

void BM_SunTrackingOneSecondWithoutAPort(benchmark::State& state) {
  const bool paced = state.range(0) == 1;
  ky::Headless h;
  NoPort noPort;
  ky::Program program(ky::Platform{h.screen, h.host, h.clock, noPort});
  bench::startSunTracking(program, 0);
  const std::chrono::microseconds wait = paced ? ky::kIdlePassWait : std::chrono::microseconds{10'000};
  const int passes = int(std::chrono::microseconds{1'000'000} / wait) + (paced ? 1 : 0);
  std::vector<std::uint8_t> shown = h.screen.pixels();
  (void)h.screen.takeDrawnBands();
  std::size_t waits = 0;
  std::size_t rectangles = 0;
  std::chrono::nanoseconds spent{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::size_t before = h.host.idles().size();
    int framesCompared = 0;
    for (int pass = 0; pass < passes; ++pass) {
      h.clock.advanceMillis(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count());
      benchmark::DoNotOptimize(ky::runTrackingPass(trackingParts(program)));
      // The frames the window compares in this pass's wait.
      const int due = paced ? 1 : (60 * (pass + 1)) / passes - (60 * pass) / passes;
      for (int frame = 0; frame < due; ++frame, ++framesCompared) {
        const std::uint32_t bands = paced ? h.screen.takeDrawnBands() : ky::Framebuffer::kAllBands;
        const std::vector<ky::PixelRect> changed = ky::changedRects(shown, h.screen.pixels(), bands);
        ky::copyRects(h.screen.pixels(), changed, shown);
        rectangles += changed.size();
      }
    }
    waits += h.host.idles().size() - before;
    benchmark::DoNotOptimize(framesCompared);
    spent += std::chrono::steady_clock::now() - start;
  }
  benchmark::DoNotOptimize(rectangles);
  // The time of one tracked second's work, as a percentage of that second.
  state.counters["core_percent"] = 100 * std::chrono::duration<double>(spent).count() / double(state.iterations());
  state.counters["wakeups_per_s"] = double(waits) / double(state.iterations());
  state.counters["passes_per_s"] = passes;
}
BENCHMARK(BM_SunTrackingOneSecondWithoutAPort)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
