// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

#include "orbit/utc_instant.h"
#include "pointing/rotator_angles.h"
#include "pointing/rotator_follow.h"
#include "pointing/sky_sample.h"

namespace ky {

// How a pass is taken, for the tracking screen: in the rotator's plain
// counting of one turn, through the overlap past its first turn, flipped
// over the zenith, over the top, or held at an azimuth stop while the
// satellite runs on past it.
enum class PassWay { Plain, Overlap, Flip, OverTop, AtStop };

// "overlap", "flip", "over top", "at stop", or nothing for a plain pass.
const char* passWayLabel(PassWay way);

// How the satellite's azimuth (0..360) and elevation (0..90) become rotator
// angles before they are counted in a turn: as they are; flipped (azimuth +
// 180, elevation 180 - the elevation); or over the top of the vertical plane
// at planeAzimuthDeg (see over_top.h).
enum class PassMapping { AsIs, Flipped, OverTop };

// A way of taking one pass: the mapping, then the azimuth counted in the one
// turn of 360 degrees that starts at turnStartDeg. Where that turn reaches
// past the rotator's limits, the command rule holds the command at the
// limit. offTargetSeconds is what the way was reckoned to cost.
struct PassPlan {
  PassMapping mapping = PassMapping::AsIs;
  double turnStartDeg = 0;
  double planeAzimuthDeg = 0;
  PassWay way = PassWay::Plain;
  double offTargetSeconds = 0;
  friend bool operator==(const PassPlan&, const PassPlan&) = default;
};

// The satellite's angles in rotator degrees under the plan, not yet limited.
// An azimuth already inside the plan's turn is returned unchanged.
RotatorAngles toRotator(const PassPlan& plan, float azimuthDeg, float elevationDeg);

// Where the rotator waits for the pass: the angles of its AOS azimuth under
// the plan, at the elevation minimum exactly (flipped or over the far
// horizon: 180 - the minimum), held inside the limits.
RotatorAngles waitAngles(const PassPlan& plan, float aosAzimuthDeg, const RotatorLimits& limits);

// The rotator's own counting when no pass is planned: one turn from 0 when
// its range lies within 0..360 (the satellite's angles as they are), from
// -180 when it lies within -180..180, from its minimum otherwise.
PassPlan plainPlan(const RotatorLimits& limits);

// Where the antenna stands at an instant: the command last given, at the
// moment a pass is planned.
struct AntennaAt {
  UtcInstant instant;
  RotatorAngles angles;
};

// Chooses once for a pass how it is taken, from its samples (those below the
// horizon are left out). Every way (as is, flipped and over the top, the
// latter two only when the elevation maximum lies above 90, each counted in
// every turn that makes a difference within the limits) is followed over
// the whole pass as the antenna would: the command by the rule, the antenna
// turning toward it at the rotator's speeds, from the antenna's place (at
// the way's wait position at the first sample without one). The way chosen
// keeps the antenna the fewest seconds more than half the beamwidth off the
// satellite, counting the time a swing takes and the time the command is
// held short at a stop (and the time still on the way to the wait position
// when the pass comes too soon for it); of ways as good, the least azimuth
// travel in the pass (the turn to the wait position before AOS is free); then as
// is before flipped before over the top, the rotator's counting of 0..360,
// its plain turn, and the turn whose ends lie farthest from the pass (the
// satellite tracked may run a little past the samples).
PassPlan planPass(const PassSamples& samples, const RotatorRule& rule, const RotatorMotion& motion = {},
                  const std::optional<AntennaAt>& antenna = std::nullopt);

}  // namespace ky
