// SPDX-License-Identifier: GPL-3.0-or-later
// The pass schedule of 1,000 element sets over 24 hours (the goal: within a
// second), on all threads and on one; the schedule page's work for a file of
// 1,000 low orbits, from reading the file to the list; and one low orbit's
// day of passes with the number of model evaluations it takes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "orbit/instant_look_angles.h"
#include "orbit/orbit_model.h"
#include "passes/schedule.h"
#include "calendar/unix_seconds.h"
#include "screens/schedule_job.h"
#include "state/model_in_use.h"
#include "station/element_sets.h"
#include "support/many_sets.h"
#include "support/working_folder.h"

namespace ky {
namespace {

const StationPosition kStation{48.0f, 11.0f, 500};

// An element file's mix, as the amateur group has it: mostly low orbits at
// every inclination and phase, some high, elliptic and geostationary ones.
std::vector<NamedElementSet> thousandSets() {
  const auto base = readElementSets(std::string(KY_TEST_DATA) + "/passes/pass_sets.tle");
  std::vector<NamedElementSet> sets;
  std::uint32_t seed = 12345;
  const auto next = [&seed](double range) {
    seed = seed * 1664525u + 1013904223u;
    return range * double(seed >> 8) / double(1u << 24);
  };
  for (int i = 0; i < 1000; ++i) {
    const int kind = i % 20;
    NamedElementSet set = (*base)[kind < 17 ? (kind % 2 ? 1 : 0) : kind == 17 ? 3 : kind == 18 ? 5 : 6];
    set.name = "SET-" + std::to_string(i);
    ElementSet& e = set.elements;
    e.raanDeg = float(next(360));
    e.meanAnomalyDeg = float(next(360));
    if (kind < 17) {
      e.inclinationDeg = float(40 + next(60));
      e.meanMotionRevPerDay = float(14 + next(2));
    }
    sets.push_back(std::move(set));
  }
  return sets;
}

void Schedule1000Sets24Hours(benchmark::State& state) {
  const std::vector<NamedElementSet> sets = thousandSets();
  ScheduleRequest request;
  request.start = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 12, 0, 0}));
  request.threads = unsigned(state.range(0));
  std::size_t rows = 0;
  for (auto _ : state) {
    const Schedule schedule = computeSchedule(sets, classicModelFor(kStation), request);
    rows = schedule.rows.size();
    benchmark::DoNotOptimize(schedule.rows.data());
  }
  state.counters["passes"] = double(rows);
}
BENCHMARK(Schedule1000Sets24Hours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What F2 waits for: the file read, the sets found, the passes computed.
void SchedulePageFileOf1000LowOrbits(benchmark::State& state) {
  const WorkingFolder folder;
  folder.put("sets.tle", manyLowOrbitsFile(1000));
  StationSettings settings;
  settings.latitudeDeg = kStation.latitudeDeg;
  settings.longitudeDeg = kStation.longitudeDeg;
  settings.heightM = kStation.heightM;
  ScheduleRequest request;
  request.start = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 12, 0, 0}));
  std::size_t rows = 0;
  for (auto _ : state) {
    ScheduleJob job({"sets.tle", {}}, modelInUseFor(settings), request);
    while (!job.waitFor(std::chrono::milliseconds(1))) {
    }
    rows = job.take().schedule.rows.size();
  }
  state.counters["passes"] = double(rows);
}
BENCHMARK(SchedulePageFileOf1000LowOrbits)->Unit(benchmark::kMillisecond)->UseRealTime();

// The schedule of 1,000 low orbits with SGP4 on one thread, the start the
// argument's days after their epoch: the search for each set's end, from its
// epoch to the end of the day asked, is part of it.
void Sgp4Schedule1000LowOrbits(benchmark::State& state) {
  const WorkingFolder folder;
  folder.put("sets.tle", manyLowOrbitsFile(1000));
  const auto sets = readElementSets("sets.tle");
  ScheduleRequest request;
  request.start = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 12, 0, 0}) + state.range(0) * 86400);
  request.threads = 1;
  request.model = ModelChoice::Sgp4;
  std::size_t rows = 0;
  for (auto _ : state) {
    const Schedule schedule = computeSchedule(*sets, modelFor(ModelChoice::Sgp4, kStation), request);
    rows = schedule.rows.size();
    benchmark::DoNotOptimize(schedule.rows.data());
  }
  state.counters["passes"] = double(rows);
}
BENCHMARK(Sgp4Schedule1000LowOrbits)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

void LowOrbitDayOfPasses(benchmark::State& state) {
  const auto sets = readElementSets(std::string(KY_TEST_DATA) + "/passes/pass_sets.tle");
  const OrbitModel model = computeOrbitModel(kStation, (*sets)[0].elements);
  std::int64_t evaluations = 0;
  const LookAt lookAt = [&](UtcInstant at) {
    ++evaluations;
    return classicLookAnglesAt(model, at);
  };
  PassSearchSpan span;
  span.from = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 12, 0, 0}));
  span.to = plusMillis(span.from, kMillisPerDay);
  span.stepMillis = passStepMillisFor((*sets)[0].elements);
  std::size_t passes = 0;
  for (auto _ : state) passes = findPasses(lookAt, span).size();
  state.counters["passes"] = double(passes);
  state.counters["evaluations"] = double(evaluations) / double(state.iterations());
}
BENCHMARK(LowOrbitDayOfPasses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ky
