// SPDX-License-Identifier: GPL-3.0-or-later
// Planning one pass for a rotator on a link: every way followed over the
// pass second by second. It runs once a pass, in the tracking pass that
// first looks the pass ahead, so it must stay well under what a tracking
// pass may take now and then (a few milliseconds).
#include <benchmark/benchmark.h>

#include "orbit/instant_look_angles.h"
#include "orbit/orbit_model.h"
#include "pointing/pass_look_ahead.h"
#include "pointing/pass_plan.h"
#include "support/pass_elements.h"

namespace {

// The ISS of January 2018 from 45 N 10 E: AOS 2018-01-22 01:26:33 at 299.5,
// 84.8 degrees across north, LOS 119.8.
ky::PassSamples highIssPass() {
  const ky::OrbitModel model = ky::computeOrbitModel({45, 10, 0}, ky::issOf2018());
  const ky::LookAt sky = [model](ky::UtcInstant t) { return ky::classicLookAnglesAt(model, t); };
  return ky::samplePassAhead(sky, ky::UtcInstant{(1516584393LL - 120) * 1000});
}

void planFor(benchmark::State& state, const ky::RotatorLimits& limits) {
  const ky::PassSamples samples = highIssPass();
  for (auto _ : state) benchmark::DoNotOptimize(ky::planPass(samples, {limits, 1}));
}

void BM_PlanPassOneTurn(benchmark::State& state) { planFor(state, {0, 360, 0, 90}); }
void BM_PlanPass450(benchmark::State& state) { planFor(state, {0, 450, 0, 90}); }
void BM_PlanPassSouthStop(benchmark::State& state) { planFor(state, {-180, 180, 0, 90}); }
void BM_PlanPassElevationTo180(benchmark::State& state) { planFor(state, {0, 360, 0, 180}); }

BENCHMARK(BM_PlanPassOneTurn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanPass450)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanPassSouthStop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanPassElevationTo180)->Unit(benchmark::kMillisecond);

}  // namespace
