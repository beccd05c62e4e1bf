// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless clock following real time (or a multiple of it) from a
// chosen moment, and tracking passes at the program's own pace on it: the
// links' threads run in real time, so the fake clock keeps up with them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/headless.h"
#include "shell/page_parts.h"
#include "state/program.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"

namespace ky {

class RealTimeClock {
 public:
  // From now on `clock` runs from `start`, `speed` times real time.
  void start(FakeClock& clock, const ClockReading& start, double speed = 1) {
    realStart_ = std::chrono::steady_clock::now();
    clockStart_ = start;
    speed_ = speed;
    sync(clock);
  }
  void sync(FakeClock& clock) const {
    const double realMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - realStart_).count();
    clock.set(clockStart_);
    clock.advanceMillis(static_cast<long long>(realMs * speed_));
  }

 private:
  std::chrono::steady_clock::time_point realStart_;
  ClockReading clockStart_;
  double speed_ = 1;
};

// Tracking passes, the clock synced before each, at the program's own pace
// until `done` or `limit` of real time; whether `done` came.
inline bool trackInRealTime(Program& program, FakeClock& clock, const RealTimeClock& time,
                            const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    time.sync(clock);
    EXPECT_FALSE(runTrackingPass(trackingParts(program)).has_value());
    if (done()) return true;
    std::this_thread::sleep_for(kIdlePassWait);
  }
  return false;
}

}  // namespace ky
