// SPDX-License-Identifier: GPL-3.0-or-later
// The passes of ten days found with SGP4, as `ky_pz-predict passes --exact
// --model sgp4` finds them (the goal: under 25 ms for a low orbit), beside
// the classic model with its own settings; and a 12-hour resonant orbit,
// whose resonance the finder's function carries on from step to step.
#include <benchmark/benchmark.h>

#include <string>

#include "calendar/unix_seconds.h"
#include "passes/pass_finder.h"
#include "passes/schedule.h"
#include "station/element_sets.h"

namespace ky {
namespace {

const StationPosition kMunich{48.0f, 11.0f, 500};

void tenDaysOfPasses(benchmark::State& state, const char* name, ModelChoice model) {
  const auto sets = readElementSets(std::string(KY_TEST_DATA) + "/passes/pass_sets.tle");
  const NamedElementSet* set = nullptr;
  for (const NamedElementSet& candidate : *sets)
    if (candidate.name == name) set = &candidate;
  PassSearchSpan span;
  span.from = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 12, 0, 0}));
  span.to = plusMillis(span.from, 10 * kMillisPerDay);
  span.stepMillis = passStepMillisFor(set->elements);
  fitScanToModel(span, model);
  std::int64_t evaluations = 0;
  std::size_t passes = 0;
  for (auto _ : state) {
    // Built in the loop, as the command builds it once per search.
    const LookAt modelAt = modelFor(model, kMunich)(*set);
    const LookAt counted = [&](UtcInstant at) {
      ++evaluations;
      return modelAt(at);
    };
    passes = findPasses(counted, span).size();
  }
  state.counters["passes"] = double(passes);
  state.counters["evaluations"] = double(evaluations) / double(state.iterations());
}

void Sgp4TenDaysOfPassesLowOrbit(benchmark::State& state) {
  tenDaysOfPasses(state, "KYSAT-LEO", ModelChoice::Sgp4);
}
void ClassicTenDaysOfPassesLowOrbit(benchmark::State& state) {
  tenDaysOfPasses(state, "KYSAT-LEO", ModelChoice::Classic);
}
void Sgp4TenDaysOfPassesTwelveHourOrbit(benchmark::State& state) {
  tenDaysOfPasses(state, "KYSAT-HEO", ModelChoice::Sgp4);
}

BENCHMARK(Sgp4TenDaysOfPassesLowOrbit)->Unit(benchmark::kMillisecond);
BENCHMARK(ClassicTenDaysOfPassesLowOrbit)->Unit(benchmark::kMillisecond);
BENCHMARK(Sgp4TenDaysOfPassesTwelveHourOrbit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ky
