// SPDX-License-Identifier: GPL-3.0-or-later
// The radio link against the real rigctld with Hamlib's dummy radio, with and
// without -o, following a fast Doppler shift posted as tracking posts it (a
// pass each time a dial will have moved by the 10 Hz correction step, 25 ms
// apart at the fastest: hardware/pass_pace.h): the settings each VFO gets a
// second and the largest step between two, at a given rate of the shift at
// 435 MHz (the uplink at 145.9 MHz the other way). The dummy itself takes 20
// ms for each of its own calls: about 40 ms a setting without -o and 60 ms
// with, and 20 ms a reading with -o.
//
//   build/bench/radio_link_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "hardware/pass_pace.h"
#include "radio/doppler.h"
#include "support/recorded_radio.h"

namespace {

using namespace std::chrono_literals;

// Arguments: rigctld -o (1) or not (0); the shift's rate at 435 MHz, Hz a second.
void BM_RadioLinkFollowsAFastShift(benchmark::State& state) {
  const bool namesVfo = state.range(0) != 0;
  ky::RecordedRadio radio(namesVfo, ky::radioTiming());
  ky::RadioLink& link = *radio.link;
  const std::shared_ptr<ky::CommandLog>& log = radio.log;
  const double rateHzS = double(state.range(1));
  ky::FastShift shift = ky::FastShift::ofRate(rateHzS);
  // The tracking loop's pace at this rate: the range rate a second on.
  const ky::PaceSample before{{0}, 0, shift.command.receiveHz, shift.command.transmitHz, 0, 0};
  const ky::PaceSample after{{1000}, rateHzS / shift.command.receiveHz * ky::kLightSpeedKmS, shift.command.receiveHz,
                             shift.command.transmitHz, 0, 0};
  const std::chrono::milliseconds pace = ky::passWait(before, after, 10, 90, 0);
  ky::driveShift(link, shift, 1s, pace);  // connected and in its way
  ky::VfoPace receive, transmit;
  for (auto _ : state) {
    log->clear();
    const auto start = ky::driveShift(link, shift, 10s, pace);
    const auto end = start + 10s;
    const std::vector<ky::CommandLog::Line> lines = log->lines();
    receive = ky::paceOf(lines, namesVfo ? "F Main " : "F ", start, end);
    transmit = ky::paceOf(lines, namesVfo ? "F Sub " : "I ", start, end);
  }
  state.counters["pass_ms"] = double(pace.count());
  state.counters["rx_per_s"] = receive.perSecond;
  state.counters["rx_step_max_Hz"] = receive.largestStepHz;
  state.counters["tx_per_s"] = transmit.perSecond;
  state.counters["tx_step_max_Hz"] = transmit.largestStepHz;
  state.SetLabel(namesVfo ? "rigctld -o" : "rigctld");
}
BENCHMARK(BM_RadioLinkFollowsAFastShift)
    ->ArgsProduct({{0, 1}, {170, 400}})
    ->ArgNames({"o", "HzPerS"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
