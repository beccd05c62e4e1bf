// SPDX-License-Identifier: GPL-3.0-or-later
// The next-pass search: to five lines for a low orbit on the headless screen,
// plotting included, and ten days of steps for a satellite that never rises.
#include <benchmark/benchmark.h>

#include <ostream>
#include <sstream>
#include <string>

#include "orbit/time_base.h"
#include "platform/headless.h"
#include "screens/pass_search.h"
#include "text/main_panels.h"
#include "state/program.h"
#include "tools/passes_command.h"
#include "support/search_station.h"
#include "shell/page_parts.h"

namespace ky {
namespace {

struct BenchProgram {
  Headless headless;
  Program program{headless.platform()};

  explicit BenchProgram(const std::string& file, const std::string& name) {
    program.settings = searchStation(file, name);
    program.satellite = loadSatellite(program.settings);
    drawPanels(headless.screen);
  }
};

// Start hour 20:50 finds the first pass after 10 minutes (about 110 steps in
// all); 10:00 waits eleven hours for it (about 770 steps).
void searchToFiveLines(benchmark::State& state) {
  BenchProgram bench("leo.tle", "KYSAT-LEO");
  const ClockReading start = state.range(0) == 0 ? ClockReading{2026, 6, 21, 20, 50, 0}
                                                 : ClockReading{2026, 6, 21, 10, 0, 0};
  long long steps = 0;
  bench.headless.host.onPoll = [&] {
    ++steps;
    if (bench.headless.screen.rowText(29).find("Predict calculations made") != std::string::npos)
      bench.headless.host.pushKey("x");
  };
  for (auto _ : state) {
    bench.program.clockNow = dayNumberOf(start);
    runPassSearch(passSearchParts(bench.program));
  }
  state.counters["steps"] = benchmark::Counter(double(steps) / double(state.iterations()));
}
BENCHMARK(searchToFiveLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Ten days of minute steps (14,400) on the screen, left with Esc.
void tenDaysOnScreen(benchmark::State& state) {
  BenchProgram bench("geo.tle", "KYSAT-GEO");
  for (auto _ : state) {
    bench.program.clockNow = dayNumberOf({2026, 6, 21, 20, 50, 0});
    bench.headless.host.pushKeyAfterPolls(KeyCode(1, kEsc), 14400);
    runPassSearch(passSearchParts(bench.program));
  }
}
BENCHMARK(tenDaysOnScreen)->Unit(benchmark::kMillisecond);

// The same ten days through ky_pz-predict passes, which gives up after them.
void tenDaysCommand(benchmark::State& state) {
  PredictOptions options;
  options.settings = searchStation("geo.tle", "KYSAT-GEO");
  options.startUnixSeconds = 1782075000;
  options.maxDays = 10;
  for (auto _ : state) {
    std::ostringstream out, err;
    benchmark::DoNotOptimize(runPassesCommand(options, out, err));
  }
}
BENCHMARK(tenDaysCommand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ky
