// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of one position evaluation and of the command-line ephemeris table.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "station/station_settings.h"
#include "orbit/time_base.h"
#include "support/oulu_station.h"
#include "tools/ephemeris_command.h"

namespace {

ky::StationSettings station() {
  ky::StationSettings s = ky::workedExampleStation();
  s.satelliteName = "WORKED";
  // KY_TEST_DATA must be a string literal, since it is joined to the path at compile time.
  s.elementFileName = KY_TEST_DATA "/elements/worked_example.txt";
  return s;
}

// One evaluation per minute of simulated time, as the pass search steps.
void evaluate(benchmark::State& state, float eccentricity, float meanMotionRevPerDay) {
  const ky::StationSettings s = station();
  // Built once outside the loop, so the timing covers computeLookAngles alone.
  const ky::OrbitModel model = ky::computeOrbitModel(stationPosition(s), ky::workedExampleElements(eccentricity, meanMotionRevPerDay));
  const ky::DayNumber now = ky::dayNumberOf({2026, 1, 2, 3, 51, 0});
  float offsetDays = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ky::computeLookAngles(model, now, offsetDays));
    offsetDays += 1 / 1440.0f;
    // Back to the start after ten days, about 14,400 steps. Left to grow, the float would lose
    // precision until, at 16,384 days, adding a minute no longer changed it.
    if (offsetDays > 10) offsetDays = 0;
  }
}

void LookAnglesLowOrbit(benchmark::State& state) { evaluate(state, 0.0005f, 15.5f); }
void LookAnglesHighElliptic(benchmark::State& state) { evaluate(state, 0.7f, 2.0f); }

// Both overrides report success, so the stream never enters a failed state and formatting
// continues at full cost.
struct NullBuffer : std::streambuf {
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int overflow(int c) override { return c; }
};

void EphemerisRows(benchmark::State& state) {
  ky::PredictOptions options;
  options.settings = station();
  // 2026-01-02 03:51:00 UTC, the date and time evaluate() starts from.
  options.startUnixSeconds = 1767325860;
  options.count = state.range(0);
  NullBuffer sink;
  std::ostream out(&sink), err(&sink);
  for (auto _ : state) benchmark::DoNotOptimize(ky::runEphemerisCommand(options, out, err));
  state.SetItemsProcessed(state.iterations() * options.count);
}

}  // namespace

BENCHMARK(LookAnglesLowOrbit);
BENCHMARK(LookAnglesHighElliptic);
// Wall time, because the default CPU time counts the benchmark's own thread and would miss work
// done on others.
BENCHMARK(EphemerisRows)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
