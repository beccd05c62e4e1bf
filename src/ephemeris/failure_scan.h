// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first failure of a set's orbit after its epoch, found once and kept
// with the set: a decayed set stays decayed, although the model may give
// positions again later (far out, or back above the ground).
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "orbit/orbit_failure.h"
#include "orbit/utc_instant.h"

namespace ky {

// Why the model gives no true position at an instant.
struct ModelFault {
  std::string reason;
  bool decayed = false;
};

// What the scan asks of a model.
struct FailureProbe {
  // The earliest instant from `fromMillis` to `toMillis` at which the model
  // may fail, judged coarsely and on the safe side; none when it cannot fail
  // there. Asked with `fromMillis` never going back.
  std::function<std::optional<std::int64_t>(std::int64_t fromMillis, std::int64_t toMillis)> mayFailFrom;
  // The model's fault at an instant, evaluated in full; none when it gives a
  // true position there.
  std::function<std::optional<ModelFault>(std::int64_t millis)> faultAt;
  // How far apart the full evaluations lie where the model may fail: close
  // enough not to step over a short dip of the perigee below the ground.
  std::int64_t fineStepMillis = 60'000;
};

// Scans forward from the epoch, as far as the instants asked for (a little
// further, so that the next ones need nothing): coarsely where the model
// cannot fail, with full evaluations where it may, and to the second once it
// has. Safe to ask from several threads at once: the scan runs under a lock,
// an instant already scanned costs two atomic reads.
class FailureScan {
 public:
  FailureScan(UtcInstant epoch, FailureProbe probe);
  FailureScan(const FailureScan&) = delete;
  FailureScan& operator=(const FailureScan&) = delete;

  // The end of the orbit, when it lies at or before `instant`; nullptr when
  // the orbit holds from the epoch to `instant` (and always before the
  // epoch: nothing is scanned backwards). What it points to stays.
  const OrbitEnd* endBy(UtcInstant instant) {
    // Nearly every call: an instant already scanned, the orbit not ended.
    const std::int64_t t = instant.unixMillis;
    if (!ended_.load(std::memory_order_acquire) &&
        (t < epochMillis_ || t <= scannedTo_.load(std::memory_order_acquire)))
      return nullptr;
    return endByScanning(t);
  }

 private:
  const OrbitEnd* endByScanning(std::int64_t millis);
  void extendTo(std::int64_t millis);
  void finish(std::int64_t goodMillis, std::int64_t badMillis, ModelFault fault);

  const std::int64_t epochMillis_;
  FailureProbe probe_;
  std::mutex mutex_;
  // No failure from the epoch to here.
  std::atomic<std::int64_t> scannedTo_;
  // The end, once found: written before `ended_` is set, never after.
  std::atomic<bool> ended_{false};
  OrbitEnd end_;
};

}  // namespace ky
