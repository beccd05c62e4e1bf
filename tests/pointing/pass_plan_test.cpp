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
  RotatorAngles command = toRotator(plan, samples.front().azimuthDeg, samples.front().elevationDeg);
  for (const SkySample& s : samples) {
    followTarget(command, toRotator(plan, s.azimuthDeg, s.elevationDeg), {limits, 0});
    commands.push_back(command);
  }
  return commands;
}

// The moves of more than half a turn between two samples, and the
// satellite's azimuth and elevation at the last of them.
struct Swing {
  int count = 0;
  float azimuthDeg = 0;
  float elevationDeg = 0;
};

Swing swingsOf(const std::vector<RotatorAngles>& commands, const PassSamples& samples) {
  Swing swing;
  for (std::size_t i = 1; i < commands.size(); ++i)
    if (std::fabs(commands[i].azimuthDeg - commands[i - 1].azimuthDeg) > 180) {
      ++swing.count;
      swing.azimuthDeg = samples[i].azimuthDeg;
      swing.elevationDeg = samples[i].elevationDeg;
    }
  return swing;
}

// How far apart two azimuths lie, the short way.
double azimuthApartDeg(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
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
  int swings;
  double swingAzimuthDeg;  // where the satellite stands when the rotator swings
};

TEST(PassPlan, EachPassIsTakenTheWayThatSwingsLeastAndLowest) {
  const PlanCase cases[] = {
      {"classic: across north clockwise swings at north", kClassic, 300, 94, PassWay::Plain, 1, 0},
      {"classic: across north the other way", kClassic, 94, 300, PassWay::Plain, 1, 0},
      {"classic: east stays as it is", kClassic, 20, 160, PassWay::Plain, 0, 0},
      {"classic: west stays as it is", kClassic, 200, 340, PassWay::Plain, 0, 0},
      {"classic: over the zenith and across north", kClassic, 200, 19, PassWay::Plain, 1, 0},
      {"classic: a low pass across north", kClassic, 340, 100, PassWay::Plain, 1, 0},
      {"overlap: 4 degrees past 450 at LOS are left to the beam", kOverlap, 300, 94,
       PassWay::Overlap, 0, 0},
      {"overlap: rising in the overlap, setting below it", kOverlap, 30, 250, PassWay::Overlap, 0, 0},
      {"overlap: a pass in the first turn stays there", kOverlap, 10, 80, PassWay::Plain, 0, 0},
      {"overlap: east", kOverlap, 20, 160, PassWay::Plain, 0, 0},
      {"overlap: over the zenith", kOverlap, 200, 19, PassWay::Overlap, 0, 0},
      {"overlap: a pass that starts before the overlap can hold it swings low before LOS",
       kOverlap, 340, 100, PassWay::Overlap, 1, 95},
      {"overlap: the same the other way swings low after AOS", kOverlap, 100, 340,
       PassWay::Overlap, 1, 95},
      {"-180..180: across north", kNegative, 300, 94, PassWay::Plain, 0, 0},
      {"-180..180: west", kNegative, 200, 340, PassWay::Plain, 0, 0},
      {"-180..180: over the zenith", kNegative, 200, 19, PassWay::Plain, 0, 0},
      {"-180..180: across south swings at south", kNegative, 120, 260, PassWay::Plain, 1, 180},
      {"flip: across north", kFlip, 300, 94, PassWay::Flip, 0, 0},
      {"flip: across north the other way", kFlip, 30, 250, PassWay::Flip, 0, 0},
      {"flip: over the zenith", kFlip, 200, 19, PassWay::Flip, 0, 0},
      {"flip: east needs no flip", kFlip, 20, 160, PassWay::Plain, 0, 0},
  };
  for (const PlanCase& c : cases) {
    const PassSamples samples = chordPass(c.aosAzimuthDeg, c.losAzimuthDeg);
    const PassPlan plan = planPass(samples, c.limits);
    const std::vector<RotatorAngles> commands = commandsOf(plan, samples, c.limits);
    const Swing swing = swingsOf(commands, samples);
    EXPECT_EQ(plan.way, c.way) << c.what;
    EXPECT_EQ(swing.count, c.swings) << c.what;
    if (c.swings > 0) {
      EXPECT_LT(azimuthApartDeg(swing.azimuthDeg, c.swingAzimuthDeg), 6) << c.what;
    }
    for (const RotatorAngles& command : commands) EXPECT_TRUE(inside(command, c.limits)) << c.what;
  }
}

TEST(PassPlan, WithoutAnOverlapOrFlipTheSatellitesAnglesAreTheCommands) {
  // A pass that does not cross north under 0..360 / 0..90: the command is
  // the satellite's azimuth and elevation to the bit, 0 and 360 included.
  const PassSamples samples = chordPass(20, 160);
  const PassPlan plan = planPass(samples, kClassic);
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
  const PassPlan flip = planPass(north, kFlip);
  EXPECT_EQ(toRotator(flip, 300, 10), (RotatorAngles{120, 170}));
  EXPECT_EQ(toRotator(flip, 94, 0), (RotatorAngles{274, 180}));
  const PassPlan negative = planPass(north, kNegative);
  EXPECT_EQ(toRotator(negative, 300, 10), (RotatorAngles{-60, 10}));
  EXPECT_EQ(toRotator(negative, 94, 10), (RotatorAngles{94, 10}));
  const PassPlan overlap = planPass(chordPass(30, 250), kOverlap);
  EXPECT_EQ(toRotator(overlap, 30, 0), (RotatorAngles{390, 0}));
  EXPECT_EQ(toRotator(overlap, 250, 0), (RotatorAngles{250, 0}));
  EXPECT_STREQ(passWayLabel(overlap.way), "overlap");
  EXPECT_STREQ(passWayLabel(flip.way), "flip");
  EXPECT_STREQ(passWayLabel(negative.way), "");
}

TEST(PassPlan, AFlipNeedsTheElevationRangeToTheFarHorizon) {
  // Up to 120 degrees the flip would leave the satellite's first 60 degrees
  // above the horizon out of reach: the pass swings at north instead.
  const RotatorLimits shortFlip{0, 360, 0, 120};
  EXPECT_EQ(planPass(chordPass(300, 94), shortFlip).way, PassWay::Plain);
  // Up to 176, the last 4 degrees above each horizon are left to the beam.
  const RotatorLimits nearlyFlip{0, 360, 0, 176};
  EXPECT_EQ(planPass(chordPass(300, 94), nearlyFlip).way, PassWay::Flip);
}

TEST(PassPlan, NoSampleAboveTheHorizonLeavesThePlainCounting) {
  PassSamples below = chordPass(300, 94);
  for (SkySample& s : below) s.elevationDeg = -1;
  EXPECT_EQ(planPass(below, kNegative), plainPlan(kNegative));
  EXPECT_EQ(planPass({}, kOverlap), plainPlan(kOverlap));
}

}  // namespace
}  // namespace ky
