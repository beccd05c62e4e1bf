// One pass of the tracking loop on the headless platform: evaluation, rotator
// and Doppler rules, meter needle, the ten port writes (recorded, so without
// their pauses), the numbers, the pointer and one key poll.
#include <benchmark/benchmark.h>

#include <string>

#include "orbit/orbit_model.h"
#include "platform/headless.h"
#include "station/element_reader.h"
#include "text/main_panels.h"
#include "state/program.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"

namespace {

struct TrackingScreen {
  ky::Headless h;
  ky::Program program{h.platform()};

  TrackingScreen() {
    ky::StationSettings& s = program.settings;
    s.latitudeDeg = 36;
    s.longitudeDeg = -28;
    s.heightM = 10;
    s.satelliteName = "KYSAT-1";
    s.elementFileName = std::string(KY_TEST_DATA) + "/tracking/kysat.tle";
    s.downlinkMHz = 435;
    s.uplinkMHz = 145;
    s.lptAddress = 0x378;
    s.elevationMaxDeg = 90;
    s.azimuthMaxDeg = 360;
    s.rotatorStepDeg = 2;
    s.dopplerStepHz = 10;
    s.meterSpanKHz = 2;
    ky::loadElementSet(s, program.elements);
    program.model = ky::computeOrbitModel(stationPosition(s), program.elements);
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

}  // namespace
