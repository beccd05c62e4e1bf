// One pass of the tracking loop on the headless platform: evaluation, rotator
// and Doppler rules, meter needle, the ten port writes (recorded, so without
// their pauses), the numbers, the pointer and one key poll.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/headless.h"
#include "text/main_panels.h"
#include "state/program.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"
#include "support/tracking_station.h"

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
    program.equipment.followAddresses();
    program.satellite = ky::loadSatellite(s);
    h.clock.set({2026, 6, 21, 10, 8, 0});  // the satellite in view
    ky::drawPanels(h.screen);
    ky::drawTrackingScreen(program);
  }
};

// Most passes see the second of the pass before: nothing is erased.
void BM_TrackingPassSameSecond(benchmark::State& state) {
  TrackingScreen t;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ky::runTrackingPass(t.program));
    t.h.port.clear();
  }
}
BENCHMARK(BM_TrackingPassSameSecond)->Unit(benchmark::kMicrosecond);

// A new second every pass: the pointer is erased and the frame repaired.
void BM_TrackingPassNewSecond(benchmark::State& state) {
  TrackingScreen t;
  for (auto _ : state) {
    t.h.clock.advanceSeconds(1);
    benchmark::DoNotOptimize(ky::runTrackingPass(t.program));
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
    benchmark::DoNotOptimize(ky::runTrackingPass(t.program));
    t.h.port.clear();
  }
}
BENCHMARK(BM_TrackingPassNewSecondWithLinks)->Unit(benchmark::kMicrosecond);

}  // namespace
