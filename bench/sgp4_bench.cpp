// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of one SGP4 look-angle evaluation beside the classic model's, for the
// same low-orbit set and station, and of a resonant deep-space set; and of the
// bare propagation, the figure bench/satellite_js_bench.sh sets beside
// satellite.js's SGP4.
#include <benchmark/benchmark.h>

#include "orbit/instant_look_angles.h"
#include "orbit/orbit_model.h"
#include "sgp4/element_lines.h"
#include "sgp4/sgp4_look_angles.h"
#include "station/element_reader.h"
#include "support/oulu_station.h"

namespace {

// A low orbit with its epoch in 2026 and a Molniya orbit, 12-hour resonant.
constexpr const char* kLowLine1 = "1 25544U 98067A   26001.50000000  .00016717  00000-0  30146-3 0  9993";
constexpr const char* kLowLine2 = "2 25544  51.6400 100.0000 0005000  90.0000 270.0000 15.50000000500008";
constexpr const char* kMolniyaLine1 = "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813";
constexpr const char* kMolniyaLine2 = "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656";
constexpr std::int64_t kMinuteMs = 60'000;
constexpr std::int64_t kTenDaysMs = 10 * 1440 * kMinuteMs;

ky::sgp4::Satellite satelliteOf(const char* line1, const char* line2) {
  return ky::sgp4::initialise(ky::sgp4::readElementLines(line1, line2).elements).satellite;
}

ky::UtcInstant epochOf(const ky::sgp4::Satellite& s) {
  return {s.epochUnixDay * ky::kMillisPerDay + std::int64_t(s.epochDayFraction * double(ky::kMillisPerDay))};
}

// One evaluation per minute of simulated time over ten days from the epoch,
// as a pass search steps.
// A resonant set integrates from the epoch on every call, unless a cursor
// carries the integration on from the last call.
void sgp4LookAngles(benchmark::State& state, const char* line1, const char* line2, bool cursor = false) {
  const ky::sgp4::Satellite s = satelliteOf(line1, line2);
  const ky::sgp4::Station oulu = ky::sgp4::stationOnWgs84(65.05, 25.5, 0);
  const ky::UtcInstant epoch = epochOf(s);
  ky::sgp4::ResonanceCursor resonance;
  std::int64_t offset = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ky::sgp4::lookAnglesAt(s, oulu, ky::plusMillis(epoch, offset), cursor ? &resonance : nullptr));
    offset = (offset + kMinuteMs) % kTenDaysMs;
  }
}

void Sgp4LookAnglesLowOrbit(benchmark::State& state) { sgp4LookAngles(state, kLowLine1, kLowLine2); }
void Sgp4LookAnglesDeepSpaceResonant(benchmark::State& state) { sgp4LookAngles(state, kMolniyaLine1, kMolniyaLine2); }
void Sgp4LookAnglesDeepSpaceResonantWithCursor(benchmark::State& state) {
  sgp4LookAngles(state, kMolniyaLine1, kMolniyaLine2, true);
}

// The classic model on the same element lines and station, at the same instants.
void ClassicLookAnglesLowOrbit(benchmark::State& state) {
  const ky::StationSettings station = ky::workedExampleStation();
  const ky::OrbitModel model =
      ky::computeOrbitModel(stationPosition(station), ky::parseElementLines(kLowLine1, kLowLine2));
  const ky::UtcInstant epoch = epochOf(satelliteOf(kLowLine1, kLowLine2));
  std::int64_t offset = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ky::classicLookAnglesAt(model, ky::plusMillis(epoch, offset)));
    offset = (offset + kMinuteMs) % kTenDaysMs;
  }
}

// The model alone, TEME position and velocity at minutes since the epoch.
void Sgp4PropagateLowOrbit(benchmark::State& state) {
  const ky::sgp4::Satellite s = satelliteOf(kLowLine1, kLowLine2);
  double minutes = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ky::sgp4::propagate(s, minutes));
    minutes = minutes >= 14400 ? 0 : minutes + 1;
  }
}

}  // namespace

BENCHMARK(Sgp4LookAnglesLowOrbit);
BENCHMARK(ClassicLookAnglesLowOrbit);
BENCHMARK(Sgp4LookAnglesDeepSpaceResonant);
BENCHMARK(Sgp4LookAnglesDeepSpaceResonantWithCursor);
BENCHMARK(Sgp4PropagateLowOrbit);
