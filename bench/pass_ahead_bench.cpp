// SPDX-License-Identifier: GPL-3.0-or-later
// The pass ahead that the main and tracking screens count down to: found
// when a satellite, station or model is new, and again at each LOS. The
// search runs in the screens' own loop, so it must stay a matter of
// milliseconds: a low orbit with its next pass an hour ahead, the same with
// SGP4, and the longest case, a station the orbit never rises over (the
// whole ten days looked at).
#include <benchmark/benchmark.h>

#include "state/loaded_satellite.h"
#include "state/pass_watch.h"
#include "support/tracking_station.h"

namespace {

void lookAhead(benchmark::State& state, float latitudeDeg, const char* model) {
  ky::StationSettings settings = ky::trackingStation();
  settings.latitudeDeg = latitudeDeg;
  settings.orbitModel = model;
  const std::optional<ky::LoadedSatellite> satellite = ky::loadSatellite(settings);
  if (!satellite) {
    state.SkipWithError("no KYSAT-1");
    return;
  }
  const ky::UtcInstant at = ky::instantOfUnixSeconds(1'782'032'400);  // 2026-06-21 09:00 UTC
  for (auto _ : state) {
    ky::PassWatch watch;  // found anew every time
    benchmark::DoNotOptimize(ky::glanceAtPass(watch, *satellite, settings, at));
  }
}

void BM_PassAheadClassic(benchmark::State& state) { lookAhead(state, 36, ""); }
void BM_PassAheadSgp4(benchmark::State& state) { lookAhead(state, 36, "SGP4"); }
void BM_NoPassWithinTenDaysClassic(benchmark::State& state) { lookAhead(state, 85, ""); }
void BM_NoPassWithinTenDaysSgp4(benchmark::State& state) { lookAhead(state, 85, "SGP4"); }

BENCHMARK(BM_PassAheadClassic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassAheadSgp4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoPassWithinTenDaysClassic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoPassWithinTenDaysSgp4)->Unit(benchmark::kMillisecond);

}  // namespace
