// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <vector>

#include "pointing/rotator_angles.h"
#include "pointing/rotator_follow.h"
#include "pointing/sky_direction.h"
#include "pointing/sky_sample.h"

namespace ky {

// What a way costs over a pass, followed as the antenna would follow it.

// The satellite at one step of the pass: about a second apart, between the
// samples along the great circle from one to the next.
struct SkyStep {
  double seconds = 0;  // since the first sample
  double azimuthDeg = 0;
  double elevationDeg = 0;
  SkyDirection direction;
};

// The steps of a pass from its samples: a second apart, or as many as a few
// thousand in all for a long pass.
std::vector<SkyStep> skyStepsOf(const PassSamples& samples);

// A way's angles for one step, before the azimuth is counted in a turn.
struct MappedAngles {
  double azimuthDeg = 0;
  float elevationDeg = 0;
};
using MappedSteps = std::vector<MappedAngles>;

// The azimuth counted in the turn of 360 degrees from turnStartDeg.
double intoTurn(double azimuthDeg, double turnStartDeg);

// Turns the antenna toward the command for `seconds`, each axis at the
// rotator's speed; returns the azimuth turned.
double turnToward(RotatorAngles& antenna, const RotatorAngles& command, const RotatorMotion& motion,
                  double seconds);

// Where the antenna and the command stand at the first step.
struct WayStart {
  RotatorAngles antenna;
  RotatorAngles command;
};

struct WayOutcome {
  double offTargetSeconds = 0;  // more than half the beamwidth off the satellite
  // How far the way asks the azimuth to turn in the pass, from the command
  // at its start (the wait position, where there was time to get there): the
  // targets' moves, before the limits (a command held at a stop saves no
  // travel, a swing round the range is a whole turn).
  double azimuthTravelDeg = 0;
  double heldPastStopDeg = 0;   // the most the azimuth command was held short at a limit
  int swings = 0;               // moves of the command of more than half a turn
  bool overlap = false;         // the command went past the first turn of the range
  int shiftedSteps = 0;         // commands counted outside 0..360
};

// Follows the way over the steps: the command by the rule, the antenna
// toward it at the rotator's speeds, off target where it lies more than half
// the beamwidth from the satellite. None once the seconds off exceed
// giveUpAboveSeconds (a way already worse than the best found).
std::optional<WayOutcome> followWay(const std::vector<SkyStep>& steps, const MappedSteps& mapped,
                                    double turnStartDeg, const RotatorRule& rule, const RotatorMotion& motion,
                                    WayStart start, double giveUpAboveSeconds);

}  // namespace ky
