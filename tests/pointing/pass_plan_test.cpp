// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/pass_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fake_sky.h"
#include "pointing/rotator_follow.h"

namespace ky {
namespace {

constexpr RotatorLimits kClassic{0, 360, 0, 90};
constexpr RotatorLimits kOverlap{0, 450, 0, 90};
constexpr RotatorLimits kNegative{-180, 180, 0, 90};
constexpr RotatorLimits kFlip{0, 360, 0, 180};

// The commands of a pass under a plan, the rule following every change.
std::vector<RotatorAngles> commandsOf(const PassPlan& plan, const PassSamples& samples,
                                      const RotatorLimits& limits) {
  std::vector<RotatorAngles> commands;
  // Just a starting value: followTarget updates command in place, and runs on this same first
  // sample before anything is recorded.
  RotatorAngles command = toRotator(plan, samples.front().azimuthDeg, samples.front().elevationDeg);
  for (const SkySample& s : samples) {
    followTarget(command, toRotator(plan, s.azimuthDeg, s.elevationDeg), {limits, 0});
    commands.push_back(command);
  }
  return commands;
}

// The moves of more than half a turn between two samples.
int swingsOf(const std::vector<RotatorAngles>& commands) {
  int swings = 0;
  for (std::size_t i = 1; i < commands.size(); ++i)
    swings += std::fabs(commands[i].azimuthDeg - commands[i - 1].azimuthDeg) > 180;
  return swings;
}

bool inside(const RotatorAngles& c, const RotatorLimits& l) {
  return c.azimuthDeg >= l.azimuthMinDeg && c.azimuthDeg <= l.azimuthMaxDeg &&
         c.elevationDeg >= l.elevationMinDeg && c.elevationDeg <= l.elevationMaxDeg;
}

struct PlanCase {
  const char* what;
  RotatorLimits limits;
  double aosAzimuthDeg, losAzimuthDeg;
  PassWay way;
  double offTargetSeconds;  // with a 30-degree beam and 6 degrees a second
  int swings;
};

// Chords across the plot, ten minutes each: the way with the fewest seconds
// off the satellite, be it a swing round the range, a wait at a stop, the
// overlap, a flip or the way over the top.
TEST(PassPlan, EachPassIsTakenTheWayLeastOffTheSatellite) {
  const PlanCase cases[] = {
      {"classic: across north swings round", kClassic, 300, 94, PassWay::Plain, 40, 1},
      {"classic: across north the other way", kClassic, 94, 300, PassWay::Plain, 40, 1},
      {"classic: east stays as it is", kClassic, 20, 160, PassWay::Plain, 0, 0},
      {"classic: west stays as it is", kClassic, 200, 340, PassWay::Plain, 0, 0},
      {"classic: 20 degrees short of north for a minute costs less than a swing", kClassic, 340, 100,
       PassWay::AtStop, 50, 0},
      {"overlap: across north", kOverlap, 300, 94, PassWay::Overlap, 0, 0},
      {"overlap: rising in the overlap, setting below it", kOverlap, 30, 250, PassWay::Overlap, 0, 0},
      {"overlap: a pass in the first turn stays there", kOverlap, 10, 80, PassWay::Plain, 0, 0},
      {"overlap: over the zenith", kOverlap, 200, 19, PassWay::Overlap, 0, 0},
      {"overlap: 10 degrees past 450 near the horizon are left to the beam", kOverlap, 340, 100,
       PassWay::AtStop, 0, 0},
      {"overlap: the same the other way", kOverlap, 100, 340, PassWay::AtStop, 0, 0},
      {"-180..180: across north", kNegative, 300, 94, PassWay::Plain, 0, 0},
      {"-180..180: west", kNegative, 200, 340, PassWay::Plain, 0, 0},
      {"-180..180: across south, 80 degrees past the stop, swings", kNegative, 120, 260, PassWay::Plain, 46,
       1},
      {"flip: across north", kFlip, 300, 94, PassWay::Flip, 0, 0},
      {"flip: across north the other way", kFlip, 30, 250, PassWay::Flip, 0, 0},
      {"flip: through the zenith goes over the top", kFlip, 200, 19, PassWay::OverTop, 0, 0},
      {"flip: east needs no flip", kFlip, 20, 160, PassWay::Plain, 0, 0},
  };
  for (const PlanCase& c : cases) {
    const PassSamples samples = chordPass(c.aosAzimuthDeg, c.losAzimuthDeg);
    const PassPlan plan = planPass(samples, {c.limits});
    const std::vector<RotatorAngles> commands = commandsOf(plan, samples, c.limits);
    EXPECT_EQ(plan.way, c.way) << c.what;
    EXPECT_NEAR(plan.offTargetSeconds, c.offTargetSeconds, 2) << c.what;
    EXPECT_EQ(swingsOf(commands), c.swings) << c.what;
    for (const RotatorAngles& command : commands) EXPECT_TRUE(inside(command, c.limits)) << c.what;
  }
}

// A swing round the range takes what the rotator's speed makes it; a wider
// beam meets the satellite sooner.
TEST(PassPlan, TheSecondsOffFollowTheRotatorsSpeedAndTheBeam) {
  const PassSamples north = chordPass(300, 94);
  const auto offAt = [&](float beamwidthDeg, float speedDegS) {
    return planPass(north, {kClassic}, {beamwidthDeg, speedDegS, speedDegS}).offTargetSeconds;
  };
  EXPECT_GT(offAt(30, 3), 1.7 * offAt(30, 6));
  EXPECT_LT(offAt(30, 12), 0.6 * offAt(30, 6));
  EXPECT_GT(offAt(10, 6), offAt(30, 6));
  EXPECT_LT(offAt(60, 6), offAt(30, 6));
  // A beam as wide as the sky is never off.
  EXPECT_EQ(offAt(360, 6), 0);
}

TEST(PassPlan, WithoutAnOverlapOrFlipTheSatellitesAnglesAreTheCommands) {
  // A pass that does not cross north under 0..360 / 0..90: the command is
  // the satellite's azimuth and elevation to the bit, 0 and 360 included.
  const PassSamples samples = chordPass(20, 160);
  const PassPlan plan = planPass(samples, {kClassic});
  EXPECT_EQ(plan, plainPlan(kClassic));
  for (const SkySample& s : samples) {
    const RotatorAngles r = toRotator(plan, s.azimuthDeg, s.elevationDeg);
    EXPECT_EQ(r.azimuthDeg, s.azimuthDeg);
    EXPECT_EQ(r.elevationDeg, s.elevationDeg);
  }
  for (float azimuth : {0.0f, 1e-7f, 359.99997f, 360.0f})
    EXPECT_EQ(toRotator(plainPlan(kClassic), azimuth, -5).azimuthDeg, azimuth);
}

TEST(PassPlan, TheWaysMapTheSkyAsTheirNamesSay) {
  const PassSamples north = chordPass(300, 94);
  const PassPlan flip = planPass(north, {kFlip});
  EXPECT_EQ(toRotator(flip, 300, 10), (RotatorAngles{120, 170}));
  EXPECT_EQ(toRotator(flip, 94, 0), (RotatorAngles{274, 180}));
  const PassPlan negative = planPass(north, {kNegative});
  EXPECT_EQ(toRotator(negative, 300, 10), (RotatorAngles{-60, 10}));
  EXPECT_EQ(toRotator(negative, 94, 10), (RotatorAngles{94, 10}));
  const PassPlan overlap = planPass(chordPass(30, 250), {kOverlap});
  EXPECT_EQ(toRotator(overlap, 30, 0), (RotatorAngles{390, 0}));
  EXPECT_EQ(toRotator(overlap, 250, 0), (RotatorAngles{250, 0}));
  EXPECT_STREQ(passWayLabel(overlap.way), "overlap");
  EXPECT_STREQ(passWayLabel(flip.way), "flip");
  EXPECT_STREQ(passWayLabel(negative.way), "");
  EXPECT_STREQ(passWayLabel(PassWay::OverTop), "over top");
  EXPECT_STREQ(passWayLabel(PassWay::AtStop), "at stop");
  // Over the top of a pass through the zenith from 200 to 20: the
  // elevation from the AOS horizon to the far one, the azimuth at the AOS's.
  const PassPlan overTop = planPass(chordPass(200, 20), {kFlip});
  ASSERT_EQ(overTop.way, PassWay::OverTop);
  EXPECT_NEAR(overTop.planeAzimuthDeg, 200, 0.01);
  const RotatorAngles rising = toRotator(overTop, 200, 10), setting = toRotator(overTop, 20, 10);
  EXPECT_NEAR(rising.azimuthDeg, 200, 0.01);
  EXPECT_NEAR(rising.elevationDeg, 10, 0.01);
  EXPECT_NEAR(setting.azimuthDeg, 200, 0.01);
  EXPECT_NEAR(setting.elevationDeg, 170, 0.01);
}

// The rotator waits at the AOS azimuth at the elevation minimum exactly, or
// at the far horizon when the way is flipped.
TEST(PassPlan, TheWaitPositionIsTheAosAtTheElevationMinimum) {
  const RotatorLimits flipFrom3{0, 360, 3, 180};
  const PassSamples north = chordPass(300, 94);
  EXPECT_EQ(waitAngles(planPass(north, {flipFrom3}), 300, flipFrom3), (RotatorAngles{120, 177}));
  const RotatorLimits from3{0, 450, 3, 90};
  EXPECT_EQ(waitAngles(planPass(north, {from3}), 300, from3), (RotatorAngles{300, 3}));
  const PassPlan overTop = planPass(chordPass(200, 20), {flipFrom3});
  const RotatorAngles wait = waitAngles(overTop, 200, flipFrom3);
  EXPECT_NEAR(wait.azimuthDeg, 200, 0.01);
  EXPECT_EQ(wait.elevationDeg, 3);
}

TEST(PassPlan, AFlipNeedsTheElevationRangeToTheFarHorizon) {
  // Up to 120 degrees the flip would leave the satellite's first 60 degrees
  // above the horizon out of reach: the pass swings at north instead.
  const RotatorLimits shortFlip{0, 360, 0, 120};
  EXPECT_EQ(planPass(chordPass(300, 94), {shortFlip}).way, PassWay::Plain);
  // Up to 176, the last 4 degrees above each horizon are left to the beam.
  const RotatorLimits nearlyFlip{0, 360, 0, 176};
  const PassPlan nearly = planPass(chordPass(300, 94), {nearlyFlip});
  EXPECT_EQ(nearly.way, PassWay::Flip);
  EXPECT_EQ(nearly.offTargetSeconds, 0);
}

TEST(PassPlan, NoSampleAboveTheHorizonLeavesThePlainCounting) {
  PassSamples below = chordPass(300, 94);
  for (SkySample& s : below) s.elevationDeg = -1;
  EXPECT_EQ(planPass(below, {kNegative}), plainPlan(kNegative));
  EXPECT_EQ(planPass({}, {kOverlap}), plainPlan(kOverlap));
}

}  // namespace
}  // namespace ky
