// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/rotator_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "fake_sky.h"
#include "orbit/instant_look_angles.h"
#include "orbit/orbit_model.h"
#include "support/pass_elements.h"

namespace ky {
namespace {

constexpr std::int64_t kMinute = 60'000;
const UtcInstant kAos{1'700'000'000'000};

// Tracking over a sky: one pass of the planner a second from `from` for
// `seconds`, recording the commands and the satellite's elevations.
struct TrackingRun {
  std::vector<RotatorAngles> commands;
  std::vector<float> elevations;
  std::vector<PassWay> ways;
  int looks = 0;
};

TrackingRun track(RotatorPlanner& planner, const LookAt& sky, const RotatorRule& rule,
          UtcInstant from, int seconds, RotatorAngles command = {}) {
  TrackingRun run;
  const PassLookAhead counted = [&](UtcInstant t) {
    ++run.looks;
    return samplePassAhead(sky, t);
  };
  for (int i = 0; i < seconds; ++i) {
    const UtcInstant now = plusMillis(from, std::int64_t(i) * 1000);
    const LookAngles a = sky(now);
    command = planner.follow(command, rule, now, a.azimuthDeg, a.elevationDeg, counted);
    run.commands.push_back(command);
    run.elevations.push_back(a.elevationDeg);
    run.ways.push_back(planner.way());
  }
  return run;
}

TEST(RotatorPlanner, BetweenPassesTheRotatorWaitsAtTheNextAosInTheWayChosen) {
  struct Case {
    const char* what;
    RotatorLimits limits;
    double aosAzimuthDeg, losAzimuthDeg;
    RotatorAngles wait;
    PassWay way;
  };
  const Case cases[] = {
      {"rising in the overlap", {0, 450, 2, 90}, 30, 250, {390, 2}, PassWay::Overlap},
      {"flipped: the far horizon", {0, 360, 2, 180}, 300, 94, {120, 178}, PassWay::Flip},
      {"west of north below 0", {-180, 180, 0, 90}, 300, 94, {-60, 0}, PassWay::Plain},
  };
  for (const Case& c : cases) {
    const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, c.aosAzimuthDeg, c.losAzimuthDeg};
    RotatorPlanner planner;
    // Twenty minutes of calls starting 30 minutes before AOS end 10 minutes short of it, so the
    // last command is the waiting position. For the flip this is 300 - 180 = 120 in azimuth and
    // 180 - 2 = 178 in elevation, since the lower limit of 2 is mirrored.
    const TrackingRun run = track(planner, sky, {c.limits, 1}, plusMillis(kAos, -30 * kMinute), 20 * 60);
    EXPECT_NEAR(run.commands.back().azimuthDeg, c.wait.azimuthDeg, 0.1) << c.what;
    EXPECT_NEAR(run.commands.back().elevationDeg, c.wait.elevationDeg, 0.1) << c.what;
    EXPECT_EQ(planner.way(), c.way) << c.what;
    ASSERT_TRUE(planner.plannedPass()) << c.what;
    EXPECT_NEAR(double(planner.plannedPass()->aos.unixMillis - kAos.unixMillis), 0, 1000) << c.what;
    // 1200 calls, one search: the plan is kept while its pass is still ahead.
    EXPECT_EQ(run.looks, 1) << c.what;
  }
}

TEST(RotatorPlanner, EachPassIsPlannedOnceAndTheRotatorMovesToTheNextAfterLos) {
  // Three passes 100 minutes apart over five hours: one look-ahead before
  // the first and one at each LOS.
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 30, 250};
  const RotatorLimits overlap{0, 450, 0, 90};
  RotatorPlanner planner;
  const TrackingRun run = track(planner, sky, {overlap, 0}, plusMillis(kAos, -20 * kMinute), 5 * 3600);
  EXPECT_EQ(run.looks, 4);
  for (std::size_t i = 1; i < run.commands.size(); ++i) {
    // Steps with either end below the horizon are left out: between passes the rotator turns from
    // 250 back to 390, which may be a large move.
    if (run.elevations[i] < 0 || run.elevations[i - 1] < 0) continue;
    EXPECT_LT(std::fabs(run.commands[i].azimuthDeg - run.commands[i - 1].azimuthDeg), 3)
        << i << " " << run.commands[i - 1].azimuthDeg << " " << run.commands[i].azimuthDeg << " "
        << run.elevations[i - 1] << " " << run.elevations[i];
  }
  // A minute after the first LOS the rotator waits at the second AOS again.
  const std::size_t afterLos = std::size_t(20 * 60 + 11 * 60);
  // One command a second: index 1860 is 31 minutes in, a minute after the LOS at 30. The second
  // AOS azimuth of 30 is counted as 390 in the overlap.
  EXPECT_NEAR(run.commands[afterLos].azimuthDeg, 390, 0.1);
  EXPECT_EQ(run.commands[afterLos].elevationDeg, 0);
}

// The least step does not hold the rotator back from its wait: right after
// LOS, with the last command a few degrees up, it goes to the elevation
// minimum exactly and the next AOS azimuth.
TEST(RotatorPlanner, TheWaitPositionIsCommandedExactlyWhateverTheStep) {
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 30, 250};
  const RotatorLimits overlap{0, 450, 0, 90};
  RotatorPlanner planner;
  const TrackingRun run = track(planner, sky, {overlap, 5}, plusMillis(kAos, 9 * kMinute), 2 * 60);
  const std::size_t upLast = 60, waiting = 70;  // the last second up, then ten seconds after LOS
  ASSERT_GE(run.elevations[upLast], 0);
  ASSERT_LT(run.elevations[upLast + 1], 0);
  EXPECT_GT(run.commands[upLast].elevationDeg, 0);
  EXPECT_NEAR(run.commands[waiting].azimuthDeg, 390, 1e-3);
  EXPECT_EQ(run.commands[waiting].elevationDeg, 0);
}

// The wait is commanded as soon as the pass is planned; a pass planned too
// late for the rotator to get there counts the seconds it is still on its
// way.
TEST(RotatorPlanner, APassPlannedTooLateForTheRotatorCountsTheWayThere) {
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 30, 250};
  const RotatorRule rule{{0, 450, 0, 90}, 0};
  const LookAt lookAt = sky;
  const PassLookAhead lookAhead = [&](UtcInstant t) { return samplePassAhead(lookAt, t); };
  // The antenna at 210, 180 degrees from the wait at 390: half a minute at
  // 6 degrees a second.
  for (const auto& [secondsAhead, atLeastOff, atMostOff] :
       {std::tuple{60, 0.0, 0.0}, std::tuple{10, 10.0, 21.0}}) {
    RotatorPlanner planner;
    const UtcInstant now = plusMillis(kAos, -secondsAhead * 1000);
    const RotatorAngles command = planner.follow({210, 30}, rule, now, 0, -10, lookAhead, {30, 6, 6});
    EXPECT_NEAR(command.azimuthDeg, 390, 1e-3) << secondsAhead;
    EXPECT_EQ(command.elevationDeg, 0) << secondsAhead;
    EXPECT_GE(planner.offTargetSeconds(), atLeastOff) << secondsAhead;
    EXPECT_LE(planner.offTargetSeconds(), atMostOff) << secondsAhead;
  }
}

TEST(RotatorPlanner, WithoutAPassAheadTheRotatorFollowsBelowTheHorizonAsItCounts) {
  const FakeSky never{kAos, 100 * kMinute, 0, 0, 0};
  RotatorPlanner planner;
  // 0..360: the satellite's azimuth as it is, the elevation at the minimum.
  TrackingRun run = track(planner, never, {{0, 360, 5, 90}, 0}, kAos, 25 * 60);
  EXPECT_EQ(run.commands.back().azimuthDeg, never(plusMillis(kAos, 25 * 60'000 - 1000)).azimuthDeg);
  EXPECT_EQ(run.commands.back().elevationDeg, 5);
  EXPECT_FALSE(planner.plannedPass());
  // The look-ahead is asked again every ten minutes, not every pass.
  EXPECT_EQ(run.looks, 3);
  // -180..180 counts a western azimuth below 0.
  planner.reset();
  // This sky turns a degree a minute, a full turn in 360 minutes. Rounding down to a multiple of
  // 360 minutes gives azimuth 0, and 270 minutes more give 270, which is counted as 270 - 360 =
  // -90.
  const UtcInstant west{(kAos.unixMillis / (360 * kMinute)) * (360 * kMinute) + 270 * kMinute};
  run = track(planner, never, {{-180, 180, 0, 90}, 0}, west, 1);
  EXPECT_EQ(run.commands.back(), (RotatorAngles{-90, 0}));
}

TEST(RotatorPlanner, TrackingStartedDuringAPassPlansTheRestOfIt) {
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 300, 94};
  RotatorPlanner planner;
  const TrackingRun run = track(planner, sky, {{-180, 180, 0, 90}, 0}, plusMillis(kAos, 2 * kMinute), 1);
  const LookAngles now = sky(plusMillis(kAos, 2 * kMinute));
  // Two minutes in, the satellite is still west of north, near 308, so the command is near -52.
  EXPECT_FLOAT_EQ(run.commands.back().azimuthDeg, now.azimuthDeg - 360);
  EXPECT_EQ(run.commands.back().elevationDeg, now.elevationDeg);
  ASSERT_TRUE(planner.plannedPass());
  // For a pass already running, the planned aos is the moment tracking began, not the true rise
  // two minutes before.
  EXPECT_EQ(planner.plannedPass()->aos, plusMillis(kAos, 2 * kMinute));
}

TEST(RotatorPlanner, NewLimitsArePlannedForAtOnce) {
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 300, 94};
  RotatorPlanner planner;
  track(planner, sky, {{0, 360, 0, 90}, 0}, plusMillis(kAos, -5 * kMinute), 1);
  EXPECT_EQ(planner.way(), PassWay::Plain);
  // The same planner goes on without a reset, and the planned pass is still ahead; the changed
  // limits alone must bring a new plan.
  const TrackingRun run = track(planner, sky, {{0, 360, 0, 180}, 0}, plusMillis(kAos, -4 * kMinute), 1);
  EXPECT_EQ(planner.way(), PassWay::Flip);
  // The far horizon behind the AOS azimuth (the first millisecond up lies a
  // hair past 300).
  EXPECT_NEAR(run.commands.back().azimuthDeg, 120, 0.001);
  EXPECT_EQ(run.commands.back().elevationDeg, 180);
}

// The ISS from 45 N 10 E on 2018-01-21: AOS 00:42:25 at 299 deg, across
// north at 33 deg of elevation, LOS 00:52:55 at 94 deg.
LookAt issSky() {
  const OrbitModel model = computeOrbitModel({45, 10, 0}, issOf2018());
  return [model](UtcInstant t) { return classicLookAnglesAt(model, t); };
}

constexpr UtcInstant kIssWatchFrom{1516495200'000};  // 2018-01-21 00:40:00

TEST(RotatorPlanner, AnIssPassAcrossNorthWithEachRotator) {
  struct Case {
    const char* what;
    RotatorLimits limits;
    PassWay way;
    int swings;
    RotatorAngles waitNear;  // where the rotator waits before AOS
  };
  const Case cases[] = {
      {"0..450 takes it through the overlap", {0, 450, 0, 90}, PassWay::Overlap, 0, {299, 0}},
      {"0..360 with 180 of elevation flips it", {0, 360, 0, 180}, PassWay::Flip, 0, {119, 180}},
      {"-180..180 counts west of north below 0", {-180, 180, 0, 90}, PassWay::Plain, 0, {-61, 0}},
      {"0..360 / 0..90 swings once, at north", {0, 360, 0, 90}, PassWay::Plain, 1, {299, 0}},
  };
  const LookAt sky = issSky();
  for (const Case& c : cases) {
    RotatorPlanner planner;
    const TrackingRun run = track(planner, sky, {c.limits, 0.5f}, kIssWatchFrom, 15 * 60);
    EXPECT_EQ(run.ways[8 * 60], c.way) << c.what;  // 00:48, the top of the pass
    EXPECT_NEAR(run.commands[60].azimuthDeg, c.waitNear.azimuthDeg, 1) << c.what;
    EXPECT_EQ(run.commands[60].elevationDeg, c.waitNear.elevationDeg) << c.what;
    int swings = 0;
    float swingElevation = 0, highest = 0, lowestCommandAzimuth = 1000;
    for (std::size_t i = 0; i < run.commands.size(); ++i) {
      const RotatorAngles& r = run.commands[i];
      EXPECT_TRUE(r.azimuthDeg >= c.limits.azimuthMinDeg && r.azimuthDeg <= c.limits.azimuthMaxDeg &&
                  r.elevationDeg >= c.limits.elevationMinDeg &&
                  r.elevationDeg <= c.limits.elevationMaxDeg)
          << c.what << " at " << i;
      // The limits above are checked for every second; the figures below are taken with the
      // satellite up. The run starts before AOS, so the first command is skipped here and i - 1
      // stays a valid index.
      if (run.elevations[i] < 0) continue;
      highest = std::max(highest, r.elevationDeg);
      lowestCommandAzimuth = std::min(lowestCommandAzimuth, r.azimuthDeg);
      const RotatorAngles& p = run.commands[i - 1];
      const float moved = std::max(std::fabs(r.azimuthDeg - p.azimuthDeg),
                                   std::fabs(r.elevationDeg - p.elevationDeg));
      // More than 3 degrees in a second on either axis counts as a swing, so a jump in elevation
      // on a flipping rotator would count too.
      if (moved > 3) {
        ++swings;
        swingElevation = run.elevations[i];
      }
    }
    EXPECT_EQ(swings, c.swings) << c.what;
    if (c.swings) {
      // The pass reaches north at 32.2 to 33.3 degrees.
      EXPECT_GT(swingElevation, 32) << c.what;
      EXPECT_LT(swingElevation, 33.5) << c.what;
    }
    if (c.way == PassWay::Flip) {
      EXPECT_EQ(highest, 180) << c.what;
    }
    if (c.limits.azimuthMinDeg < 0) {
      EXPECT_LT(lowestCommandAzimuth, -60) << c.what;
    }
    if (c.way == PassWay::Overlap) {
      // By now the satellite is near 94, or 454 when counted on; the command stays at the 450
      // limit instead of swinging back to 94.
      EXPECT_EQ(run.commands[12 * 60 + 50].azimuthDeg, 450) << c.what;  // 00:52:50, before LOS
    }
  }
}

}  // namespace
}  // namespace ky
