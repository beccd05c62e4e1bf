// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/pass_pace.h"

#include <gtest/gtest.h>

#include <cmath>

#include "radio/doppler.h"

namespace ky {
namespace {

using std::chrono::milliseconds;

// The range rate that moves a 435.3 MHz dial at `hzPerS`, a second on.
double rangeRateAfter(double rangeRateKmS, double hzPerS) { return rangeRateKmS + hzPerS / 435.3e6 * kLightSpeedKmS; }

struct PaceCase {
  const char* what;
  PaceSample before, now;
  double dopplerStepHz, rotatorStepDeg;
  int millisecond;
  milliseconds expected;
};

TEST(PassPace, TheLoopWaitsUntilTheNextSecondOrTheNextStep) {
  const UtcInstant t0{1'800'000'000'000};
  const UtcInstant t1{t0.unixMillis + 1000};
  const PaceSample still{t0, -2, 435.3e6, 145.9e6, 120, 30};
  const auto at = [&](UtcInstant when, double rangeRateKmS, double azimuthDeg, double elevationDeg) {
    return PaceSample{when, rangeRateKmS, 435.3e6, 145.9e6, azimuthDeg, elevationDeg};
  };
  const PaceCase cases[] = {
      {"a shift that hardly moves: the next second", still, at(t1, -2.000001, 120, 30), 10, 2, 400, milliseconds(605)},
      {"the top of a high pass, 170 Hz a second at 435 MHz: the step's time", still,
       at(t1, rangeRateAfter(-2, 170), 120, 30), 10, 2, 0, milliseconds(59)},
      {"a step of 0: the fastest", still, at(t1, rangeRateAfter(-2, 5), 120, 30), 0, 2, 0, kFastestPassWait},
      {"faster than the fastest", still, at(t1, rangeRateAfter(-2, 2000), 120, 30), 10, 2, 0, kFastestPassWait},
      {"the rotator's step at 5 degrees a second", still, at(t1, -2, 125, 30), 10, 2, 0, milliseconds(400)},
      {"the elevation's", still, at(t1, -2, 120, 34), 10, 2, 0, milliseconds(500)},
      {"the azimuth through north the short way", at(t0, -2, 359, 30), at(t1, -2, 1, 30), 10, 1, 0,
       milliseconds(500)},
      {"no pass before at the same moment: twice the fastest", still, at(t0, -2, 120, 30), 10, 2, 0,
       2 * kFastestPassWait},
      {"a pass long before: twice the fastest", still, at({t0.unixMillis + 60'000}, -3, 10, 10), 10, 2, 0,
       2 * kFastestPassWait},
  };
  for (const PaceCase& c : cases)
    EXPECT_EQ(passWait(c.before, c.now, c.dopplerStepHz, c.rotatorStepDeg, c.millisecond), c.expected) << c.what;
  EXPECT_EQ(passWait(std::nullopt, still, 10, 2, 0), 2 * kFastestPassWait);
}

// Only the dials in use count: with no radio tuned a fast shift sets no
// pace; the wait never ends before the fastest, even at a second's end.
TEST(PassPace, ADialOfNoneSetsNoPace) {
  const PaceSample before{{1'800'000'000'000}, -2, 0, 0, 120, 30};
  PaceSample now = before;
  now.at.unixMillis += 1000;
  now.rangeRateKmS = rangeRateAfter(-2, 170);
  EXPECT_EQ(passWait(before, now, 10, 2, 0), milliseconds(1005));
  EXPECT_EQ(passWait(before, now, 10, 2, 995), kFastestPassWait);
}

}  // namespace
}  // namespace ky
