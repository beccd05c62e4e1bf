// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of ky_pz-predict's ephemeris rows with SGP4 as the table grows
// and as its start moves from the epoch: a resonant deep-space set (a
// Molniya orbit, 12-hour resonant; a geostationary one, 24-hour resonant)
// carries its resonance integration on from row to row, so that a row costs
// the same a year after the epoch as at it, and a million rows cost about
// what a low orbit's do. Rows are a minute apart, as by default, on one
// thread.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "calendar/unix_seconds.h"
#include "support/working_folder.h"
#include "tools/ephemeris_command.h"

namespace {

// A sun-synchronous low orbit of 2026 with little drag, the published
// verification's Molniya 2-14 (2006) and a geostationary set of 2026.
constexpr const char* kSets =
    "LOW\n"
    "1 33591U 09005A   26010.25000000  .00000123  00000-0  89000-4 0  9998\n"
    "2 33591  99.1900  50.0000 0013900 250.0000 110.0000 14.12500000870006\n"
    "MOLNIYA\n"
    "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813\n"
    "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656\n"
    "GEO\n"
    "1 40000U 14021A   26015.60000000  .00000010  00000-0  00000-0 0  9993\n"
    "2 40000   0.0500 270.0000 0002000 100.0000 170.0000  1.00270000 43211\n";

struct NullBuffer : std::streambuf {
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int overflow(int c) override { return c; }
};

// `rows` rows of `satellite` from `daysAfterEpoch` after its epoch (the
// epochs' 00:00 UTC).
void rowsOf(benchmark::State& state, const char* satellite, long long epochUnixSeconds) {
  const ky::WorkingFolder folder;
  folder.put("sets.tle", kSets);
  ky::PredictOptions options;
  options.settings.latitudeDeg = 48;
  options.settings.longitudeDeg = 11;
  options.settings.heightM = 500;
  options.settings.elementFileName = "sets.tle";
  options.settings.satelliteName = satellite;
  options.settings.orbitModel = "SGP4";
  options.startUnixSeconds = epochUnixSeconds + state.range(1) * 86400;
  options.count = state.range(0);
  options.threads = 1;
  NullBuffer sink;
  std::ostream out(&sink), err(&sink);
  int status = 0;
  for (auto _ : state) status = ky::runEphemerisCommand(options, out, err);
  if (status != 0) state.SkipWithError("the command failed");
  state.SetItemsProcessed(state.iterations() * options.count);
}

const long long kLowEpoch = ky::unixSecondsOf({2026, 1, 10, 0, 0, 0});
const long long kMolniyaEpoch = ky::unixSecondsOf({2006, 6, 25, 0, 0, 0});
const long long kGeoEpoch = ky::unixSecondsOf({2026, 1, 15, 0, 0, 0});

void EphemerisRowsLowOrbit(benchmark::State& state) { rowsOf(state, "LOW", kLowEpoch); }
void EphemerisRowsMolniya(benchmark::State& state) { rowsOf(state, "MOLNIYA", kMolniyaEpoch); }
void EphemerisRowsGeostationary(benchmark::State& state) { rowsOf(state, "GEO", kGeoEpoch); }

}  // namespace

// Arguments: rows, days from the epoch to the first row.
BENCHMARK(EphemerisRowsLowOrbit)->Args({1000000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EphemerisRowsMolniya)->Args({1000000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EphemerisRowsMolniya)->Args({100000, 0})->Args({100000, 365})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EphemerisRowsGeostationary)->Args({100000, 0})->Args({100000, 365})->Unit(benchmark::kMillisecond)->UseRealTime();
