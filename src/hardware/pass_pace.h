// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <optional>

#include "orbit/utc_instant.h"

namespace ky {

// What the equipment followed in one pass of the tracking loop, at the
// moment of the pass: the range rate, the radio's dials as commanded (0 for
// none) and the satellite's angles.
struct PaceSample {
  UtcInstant at;
  double rangeRateKmS = 0;
  double receiveHz = 0, transmitHz = 0;
  double azimuthDeg = 0, elevationDeg = 0;
};

// The fastest and the slowest pace of the loop when the port's pulses do not
// pace it: passes at least 25 ms apart (the radio link takes a new frequency
// at most every 50 ms), and at most until the clock's next second, whose
// time and figures the screen shows.
inline constexpr std::chrono::milliseconds kFastestPassWait{25};

// How long the loop waits after a pass: until the clock's next second, or
// sooner when, at the pace of the last two passes, a dial will have moved by
// the correction step or the satellite by the rotator's step before then
// (a step of 0: at once, at the fastest pace). So a fast shift at the top of
// a pass reaches the radio in steps of about the correction step, and a slow
// one wakes the program about once a second. The first pass, or one long
// after the last, waits twice the fastest, to learn the pace. `millisecond`:
// of the clock's reading now.
std::chrono::milliseconds passWait(const std::optional<PaceSample>& before, const PaceSample& now,
                                   double dopplerStepHz, double rotatorStepDeg, int millisecond);

}  // namespace ky
