// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/failure_scan.h"

#include <algorithm>
#include <limits>

namespace ky {

namespace {

// The scan goes on past the instant asked by this much, so that the next
// ones (a search's steps) find it done.
constexpr std::int64_t kScanAheadMillis = std::int64_t{6} * 3'600'000;
// Where the model may fail, the full evaluations cover at most this much at
// a time before the coarse judgement is asked again.
constexpr std::int64_t kCloseLookMillis = kMillisPerDay;
// The failure is narrowed to this.
constexpr std::int64_t kEndResolutionMillis = 1000;

}  // namespace

FailureScan::FailureScan(UtcInstant epoch, FailureProbe probe)
    : epochMillis_(epoch.unixMillis), probe_(std::move(probe)), scannedTo_(epoch.unixMillis - 1) {}

const OrbitEnd* FailureScan::endByScanning(std::int64_t t) {
  if (ended_.load(std::memory_order_acquire)) return t >= end_.at.unixMillis ? &end_ : nullptr;
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!ended_.load(std::memory_order_relaxed) && t > scannedTo_.load(std::memory_order_relaxed))
    extendTo(t > std::numeric_limits<std::int64_t>::max() - kScanAheadMillis ? t : t + kScanAheadMillis);
  if (ended_.load(std::memory_order_relaxed)) return t >= end_.at.unixMillis ? &end_ : nullptr;
  return nullptr;
}

void FailureScan::extendTo(std::int64_t target) {
  std::int64_t good = scannedTo_.load(std::memory_order_relaxed);
  if (good < epochMillis_) {
    // The epoch itself: a set may be meaningless from the start.
    if (std::optional<ModelFault> fault = probe_.faultAt(epochMillis_)) {
      finish(epochMillis_, epochMillis_, std::move(*fault));
      return;
    }
    good = epochMillis_;
    scannedTo_.store(good, std::memory_order_release);
  }
  // The close look evaluates the instants of a grid from the epoch, so that
  // the end it finds does not depend on the instants asked for (nor on the
  // order threads ask in): the first instant of the grid at which the model
  // fails, narrowed from the one before it.
  const std::int64_t step = std::max<std::int64_t>(kEndResolutionMillis, probe_.fineStepMillis);
  while (good < target) {
    const std::optional<std::int64_t> may = probe_.mayFailFrom(good, target);
    if (!may) {
      scannedTo_.store(target, std::memory_order_release);
      return;
    }
    const std::int64_t from = std::max(*may, good);
    const std::int64_t closeEnd = std::min(target, from + kCloseLookMillis);
    std::int64_t k = (from - epochMillis_ + step - 1) / step;
    do {
      const std::int64_t t = epochMillis_ + k * step;
      if (std::optional<ModelFault> fault = probe_.faultAt(t)) {
        finish(t - step, t, std::move(*fault));
        return;
      }
      good = t;
      ++k;
    } while (good < closeEnd);
    scannedTo_.store(good, std::memory_order_release);
  }
}

void FailureScan::finish(std::int64_t good, std::int64_t bad, ModelFault fault) {
  while (bad - good > kEndResolutionMillis) {
    const std::int64_t middle = good + (bad - good) / 2;
    if (std::optional<ModelFault> found = probe_.faultAt(middle)) {
      bad = middle;
      fault = std::move(*found);
    } else {
      good = middle;
    }
  }
  end_ = OrbitEnd{UtcInstant{bad}, std::move(fault.reason), fault.decayed};
  ended_.store(true, std::memory_order_release);
}

}  // namespace ky
