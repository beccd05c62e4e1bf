// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/pass_look_ahead.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_sky.h"
#include "orbit/orbit_failure.h"

namespace ky {
namespace {

constexpr std::int64_t kMinute = 60'000;
const UtcInstant kAos{1'700'000'000'000};

TEST(PassLookAhead, TheNextPassFromAosToLosToTheSecond) {
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 300, 94};
  // The search starts 42 minutes before AOS. The first sample may come up to a second late and the
  // last up to a second early, but neither may lie outside the pass.
  const PassSamples pass = samplePassAhead(sky, plusMillis(kAos, -42 * kMinute));
  ASSERT_FALSE(pass.empty());
  EXPECT_GE(pass.front().instant, kAos);
  EXPECT_LT(pass.front().instant, plusMillis(kAos, 1000));
  const UtcInstant los = plusMillis(kAos, 10 * kMinute);
  EXPECT_LE(pass.back().instant, los);
  EXPECT_GT(pass.back().instant, plusMillis(los, -1000));
  for (std::size_t i = 1; i < pass.size(); ++i) {
    EXPECT_LE(pass[i].instant.unixMillis - pass[i - 1].instant.unixMillis, 5000);
    EXPECT_GE(pass[i].elevationDeg, 0);
  }
  EXPECT_NEAR(pass.front().azimuthDeg, 300, 0.5);
  EXPECT_NEAR(pass.back().azimuthDeg, 94, 0.5);
}

TEST(PassLookAhead, ThePassInProgressFromTheMomentLookedFrom) {
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 300, 94};
  // The odd 321 ms shows that the first sample is the very moment asked for, not one rounded to a
  // second or to the sampling grid.
  const UtcInstant now = plusMillis(kAos, 4 * kMinute + 321);
  const PassSamples pass = samplePassAhead(sky, now);
  ASSERT_FALSE(pass.empty());
  EXPECT_EQ(pass.front().instant, now);
  EXPECT_GT(pass.back().instant, plusMillis(kAos, 10 * kMinute - 1000));
}

TEST(PassLookAhead, NoPassWithinTheSpanAndOneThatNeverSets) {
  const FakeSky never{kAos, 100 * kMinute, 0, 0, 0};
  EXPECT_TRUE(samplePassAhead(never, kAos).empty());
  // A pass beginning just past the span is not found.
  const FakeSky later{kAos, 100 * kMinute, 10 * kMinute, 20, 160};
  EXPECT_TRUE(samplePassAhead(later, plusMillis(kAos, -61 * kMinute), {}, 60 * kMinute).empty());
  // Looked at two minutes later, the AOS is 59 minutes ahead and falls inside the 60-minute span.
  EXPECT_FALSE(samplePassAhead(later, plusMillis(kAos, -59 * kMinute), {}, 60 * kMinute).empty());
  // Up all the time: the pass ends where the span does (within the finder's
  // step), sampled sparsely.
  const auto alwaysUp = [](UtcInstant) {
    LookAngles a;
    a.azimuthDeg = 180;
    a.elevationDeg = 30;
    return a;
  };
  const PassSamples day = samplePassAhead(alwaysUp, kAos);
  EXPECT_EQ(day.front().instant, kAos);
  EXPECT_GE(day.back().instant, plusMillis(kAos, kPassSearchSpanMillis));
  EXPECT_LE(day.back().instant, plusMillis(kAos, kPassSearchSpanMillis + kMinute));
  EXPECT_LE(day.size(), 722u);
}

TEST(PassLookAhead, AModelThatFailsAheadGivesNoPass) {
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 300, 94};
  // The AOS lies ahead of the failure, so part of the pass could be sampled; the result must still
  // be empty, and the exception must not reach the caller.
  const auto failsLater = [&](UtcInstant t) {
    if (t > plusMillis(kAos, 5 * kMinute)) throw OrbitFailure("overflow");
    return sky(t);
  };
  EXPECT_TRUE(samplePassAhead(failsLater, plusMillis(kAos, -kMinute)).empty());
}

// The look-ahead of the model in use: SGP4's pass of the low orbit from
// Oulu (the ephemeris's own figures at its samples), and none for a set SGP4
// refuses.
TEST(PassLookAhead, OfTheEphemerisFollowsTheModelInUse) {
  const StationPosition oulu{65.05f, 25.5f, 10};
  const char* low1 = "1 25544U 98067A   26001.50000000  .00016717  00000-0  30146-3 0  9993";
  const char* low2 = "2 25544  51.6400 100.0000 0005000  90.0000 270.0000 15.50000000500008";
  const Ephemeris ephemeris = Ephemeris::sgp4(oulu, low1, low2);
  ElementSet elements;  // what the finder's step is taken from
  elements.meanMotionRevPerDay = 15.5f;
  elements.eccentricity = 0.0005f;
  const UtcInstant from{1'767'319'800'000};  // 2026-01-02 02:10 UTC, a few minutes before a pass
  const PassSamples pass = lookAheadOf(ephemeris, elements)(from);
  ASSERT_GT(pass.size(), 10u);
  EXPECT_LT(pass.front().instant.unixMillis - from.unixMillis, 20 * kMinute);
  for (const SkySample& sample : {pass.front(), pass[pass.size() / 2], pass.back()}) {
    const LookAngles a = ephemeris.at(sample.instant).angles;
    EXPECT_EQ(sample.azimuthDeg, a.azimuthDeg);
    EXPECT_EQ(sample.elevationDeg, a.elevationDeg);
  }
  EXPECT_GE(pass[pass.size() / 2].elevationDeg, 0);

  std::string badSum = low1;
  badSum.back() = '0';
  EXPECT_TRUE(lookAheadOf(Ephemeris::sgp4(oulu, badSum, low2), elements)(from).empty());
}

// A satellite that comes down: its last pass before the end is planned as
// any other, and after the end there is none to plan.
TEST(PassLookAhead, TheLastPassBeforeADecayAndNoneAfter) {
  const StationPosition munich{48.0f, 11.0f, 500};
  // SGP4 gives up on it at 2026-06-23 16:34:30 (tests/data/passes).
  const char* line1 = "1 91003U 26040A   26172.25000000  .02786810  00000-0  27816-2 0  9998";
  const char* line2 = "2 91003  67.5805 347.8643 0021129 272.3932 320.0289 16.27353945 10004";
  const Ephemeris ephemeris = Ephemeris::sgp4(munich, line1, line2);
  const UtcInstant end = ephemeris.endBy(UtcInstant{1'782'300'000'000}).value().at;
  ElementSet elements;
  elements.meanMotionRevPerDay = 16.27f;
  elements.eccentricity = 0.002f;
  const PassLookAhead lookAhead = lookAheadOf(ephemeris, elements);
  // The passes of the last half day before it.
  int before = 0;
  for (UtcInstant from = plusMillis(end, -12 * 60 * kMinute); from < end;) {
    const PassSamples pass = lookAhead(from);
    if (pass.empty()) break;
    EXPECT_LT(pass.back().instant, end);
    ++before;
    from = plusMillis(pass.back().instant, kMinute);
  }
  EXPECT_GE(before, 2);
  EXPECT_TRUE(lookAhead(plusMillis(end, kMinute)).empty());
}

}  // namespace
}  // namespace ky
