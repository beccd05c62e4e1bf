// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/rotator_command.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

StationSettings limits(float azMin, float azMax, float elMin, float elMax, float stepDeg) {
  StationSettings s;
  s.azimuthMinDeg = azMin;
  s.azimuthMaxDeg = azMax;
  s.elevationMinDeg = elMin;
  s.elevationMaxDeg = elMax;
  s.rotatorStepDeg = stepDeg;
  return s;
}

struct RotatorCase {
  const char* what;
  StationSettings settings;
  RotatorAngles before;
  float azimuthDeg, elevationDeg;
  RotatorAngles after;
};

TEST(RotatorCommand, StepAndLimits) {
  // The step comparison is strict: from 100 with step 5, 105 keeps 100, but 105.01 is taken as it
  // stands, not rounded to a multiple of the step. Limits come last, so {0, 85} with small moves
  // to 2 and 83 still ends at {20, 80}. Azimuth difference is plain subtraction: 359 to 1 counts
  // as 358, not 2, and so is followed.
  const StationSettings open = limits(0, 360, 0, 90, 5);
  const RotatorCase cases[] = {
      {"a move of exactly the step keeps the command", open, {100, 20}, 105, 20, {100, 20}},
      {"a move of more than the step follows", open, {100, 20}, 105.01f, 20, {105.01f, 20}},
      {"elevation follows by the same step rule", open, {100, 20}, 100, 25.5f, {100, 25.5f}},
      {"elevation within the step stays", open, {100, 20}, 100, 24, {100, 20}},
      {"a step of 0 follows every change", limits(0, 360, 0, 90, 0), {100, 20}, 100.01f, 20.01f,
       {100.01f, 20.01f}},
      {"beyond the azimuth maximum the command sits at it", limits(0, 300, 0, 90, 5), {100, 20},
       350, 20, {300, 20}},
      {"and stays there in the next pass", limits(0, 300, 0, 90, 5), {300, 20}, 350, 20,
       {300, 20}},
      {"below the horizon the elevation goes to its minimum", limits(0, 360, 5, 90, 2), {100, 20},
       110, -12, {110, 5}},
      {"the limits apply even without a move", limits(20, 360, 10, 80, 5), {0, 85}, 2, 83,
       {20, 80}},
      {"passing north jumps across the whole range", open, {359, 20}, 1, 20, {1, 20}},
  };
  for (const RotatorCase& c : cases) {
    RotatorState r{c.before.azimuthDeg, c.before.elevationDeg, {}};
    updateRotatorCommand(r, c.settings, c.azimuthDeg, c.elevationDeg);
    // Exact comparison works because a command is the old angle, the wanted angle or a limit, with
    // no arithmetic on it.
    EXPECT_EQ(r.azimuthCommandDeg, c.after.azimuthDeg) << c.what;
    EXPECT_EQ(r.elevationCommandDeg, c.after.elevationDeg) << c.what;
  }
}

// Angles in the rotator's own degrees (the test page, the resting position):
// the link takes them as they are; the port's converters as well without a
// rotator address, else held within their 0..360 and 0..90.
TEST(RotatorCommand, AnglesInTheRotatorsDegreesReachThePortWithinItsSpan) {
  struct Case {
    const char* what;
    std::string address;
    RotatorAngles angles;
    RotatorAngles port;
  };
  const Case cases[] = {
      {"no address: as they stand", "", {370, -5}, {370, -5}},
      {"the overlap", "shack-pi:4533", {450, 30}, {360, 30}},
      {"west of north below 0", "shack-pi:4533", {-90, 10}, {0, 10}},
      {"over the zenith", "shack-pi:4533", {200, 150}, {200, 90}},
      {"inside the span", "shack-pi:4533", {123.5f, 45}, {123.5f, 45}},
  };
  for (const Case& c : cases) {
    StationSettings s;
    s.rotatorAddress = c.address;
    RotatorState r;
    commandRotator(r, s, c.angles);
    EXPECT_EQ(r.linkCommand, c.angles) << c.what;
    EXPECT_EQ(r.azimuthCommandDeg, c.port.azimuthDeg) << c.what;
    EXPECT_EQ(r.elevationCommandDeg, c.port.elevationDeg) << c.what;
  }
}

// With a rotator address the limits are the rotator's degrees: the port's
// rule keeps them within what its converters span, and the link's command
// is planned apart; without one the link's command is the port's.
TEST(RotatorCommand, ThePortsRuleStaysWithinItsConverters) {
  StationSettings s = limits(-180, -10, 0, 180, 0);
  // Without an address the limits pass through. With one, each end is held separately: -180 and
  // -10 both become 0, and the upper elevation of 180 becomes 90.
  EXPECT_EQ(portRuleOf(s).limits, (RotatorLimits{-180, -10, 0, 180}));
  s.rotatorAddress = "shack-pi:4533";
  EXPECT_EQ(portRuleOf(s).limits, (RotatorLimits{0, 0, 0, 90}));
  EXPECT_EQ(rotatorRuleOf(s).limits, (RotatorLimits{-180, -10, 0, 180}));

  s = limits(0, 360, 0, 90, 1);
  // The link command starts at {7, 7}, so a steerRotator that left it alone would be noticed.
  RotatorState r{100, 20, {7, 7}};
  RotatorPlanner planner;
  const PassLookAhead noPass = [](UtcInstant) { return PassSamples{}; };
  steerRotator(r, planner, s, UtcInstant{0}, 150, 40, noPass);
  EXPECT_EQ(r.linkCommand, (RotatorAngles{150, 40}));
  EXPECT_EQ(r.azimuthCommandDeg, 150);
}

}  // namespace
}  // namespace ky
