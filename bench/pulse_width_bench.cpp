// SPDX-License-Identifier: GPL-3.0-or-later
// Doppler pulse widths as the station hardware sees them: the real tracking
// loop on the real window and the system clock, with the sun as target and
// a port that stamps every write instead of sending it (it pauses exactly as
// the parallel port does). A pulse lasts from the write that raises a
// Doppler line to the write that lowers it; the loop runs for
// KY_PULSE_SECONDS (30 by default) and the widths are reported as counters,
// beside those of plain 1 ms waits of the same machine for as long.
// Run it under a display (the measuring script starts Xvfb); it is a
// measurement, not a test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "hardware/port_output.h"
#include "platform/ppdev_port.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system_clock.h"
#include "state/program.h"
#include "sun_tracking.h"
#include "tracking/tracking_pass.h"
#include "shell/page_parts.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kBase = 888;

struct Stamp {
  Clock::time_point at;
  std::uint16_t address;
  std::uint8_t value;
  int framesShown;  // by the window so far
};

// Pauses as the ppdev port does (through the window's host); writes are
// stamped and go nowhere.
class TimingPort : public ky::PpdevPort {
 public:
  explicit TimingPort(ky::SdlHost& host) : PpdevPort(&host), host_(host) { stamps.reserve(1 << 20); }
  void write(std::uint16_t address, std::uint8_t value) override {
    stamps.push_back(Stamp{Clock::now(), address, value, host_.presentCount()});
  }
  bool isActive() const override { return true; }
  std::vector<Stamp> stamps;

 private:
  ky::SdlHost& host_;
};

// Control values of the first write that raise a Doppler line: up, down,
// both for a discharge.
bool raisesDopplerLine(std::uint8_t control) { return control == 12 || control == 0 || control == 4; }

double percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const auto index = std::size_t(fraction * double(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

double runSeconds() {
  const char* secondsText = std::getenv("KY_PULSE_SECONDS");
  return secondsText ? std::atof(secondsText) : 30;
}

void reportWidths(benchmark::State& state, const char* what, std::vector<double> widthsMs) {
  std::sort(widthsMs.begin(), widthsMs.end());
  const auto over = [&](double limitMs) {
    return double(widthsMs.end() - std::upper_bound(widthsMs.begin(), widthsMs.end(), limitMs));
  };
  state.counters[what] = double(widthsMs.size());
  state.counters["median_ms"] = percentile(widthsMs, 0.5);
  state.counters["p99_ms"] = percentile(widthsMs, 0.99);
  state.counters["p999_ms"] = percentile(widthsMs, 0.999);
  state.counters["max_ms"] = widthsMs.empty() ? 0 : widthsMs.back();
  state.counters["over_1.5ms"] = over(1.5);
  state.counters["over_2ms"] = over(2.0);
}

void BM_DopplerPulseWidth(benchmark::State& state) {
  const double seconds = runSeconds();
  ky::Framebuffer screen;
  ky::SdlHost host(screen);
  ky::SystemClock clock;
  TimingPort port(host);
  ky::Program program(ky::Platform{screen, host, clock, port});
  bench::startSunTracking(program, kBase);

  for (auto _ : state) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) (void)ky::runTrackingPass(trackingParts(program));
  }

  std::vector<double> widthsMs;
  int framesInPulses = 0;
  for (std::size_t i = 0; i + 1 < port.stamps.size(); ++i) {
    const Stamp& first = port.stamps[i];
    if (first.address != kBase + 2 || !raisesDopplerLine(first.value)) continue;
    const Stamp& last = port.stamps[i + 1];
    widthsMs.push_back(std::chrono::duration<double, std::milli>(last.at - first.at).count());
    framesInPulses += last.framesShown - first.framesShown;
  }
  reportWidths(state, "pulses", std::move(widthsMs));
  state.counters["frames"] = host.presentCount();
  state.counters["frames_in_pulses"] = framesInPulses;
}
BENCHMARK(BM_DopplerPulseWidth)->Iterations(1)->Unit(benchmark::kSecond);

// What the machine gives without the program: plain 1 ms waits, one every
// 10 ms as in tracking, for as long. Long ones here come from the machine's
// timers and scheduling, and a pulse cannot be shorter than they allow.
void BM_PlainMillisecondWaits(benchmark::State& state) {
  const double seconds = runSeconds();
  std::vector<double> widthsMs;
  for (auto _ : state) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      const auto start = Clock::now();
      ky::sleepAtLeast(ky::kOutputPause);
      widthsMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      ky::sleepAtLeast(9 * ky::kOutputPause);
    }
  }
  reportWidths(state, "waits", std::move(widthsMs));
}
BENCHMARK(BM_PlainMillisecondWaits)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
