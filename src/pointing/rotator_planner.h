// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <limits>
#include <optional>

#include "orbit/utc_instant.h"
#include "pointing/pass_look_ahead.h"
#include "pointing/pass_plan.h"
#include "pointing/rotator_angles.h"
#include "pointing/rotator_follow.h"

namespace ky {

// A pass planned: the way it is taken, from its first sample (AOS, or the
// moment tracking found the satellite up) to LOS, where the rotator waits
// for it, and the limits and motion it was planned for.
struct PlannedPass {
  PassPlan plan;
  UtcInstant aos;
  UtcInstant los;
  float aosAzimuthDeg = 0;
  RotatorAngles wait;
  RotatorLimits limits;
  RotatorMotion motion;
};

// Steers the rotator command pass after pass. A pass is planned once, when
// it is first looked ahead at: right after the previous pass's LOS, or when
// tracking starts, from where the command stands then. Until its AOS the
// rotator waits at the wait position of the way chosen (its AOS azimuth in
// that way, the elevation minimum), commanded there at once and exactly
// (the least step does not hold it back), so that it is there at AOS
// whenever the rotator's speed allows it in the time left; the plan counts
// the seconds it would still be on its way. From AOS to LOS it follows the
// satellite in that way. When no pass lies within the look-ahead's span, the
// rotator follows the satellite below the horizon in the rotator's plain
// counting and the look-ahead is asked again ten minutes later. A satellite
// seen up before the plan's AOS (a pass the look-ahead stepped over) is
// planned again, at most once a minute.
class RotatorPlanner {
 public:
  // One tracking pass at `now`, the satellite at azimuthDeg/elevationDeg:
  // the command moved by the least-step rule and the limits, in rotator
  // degrees; the ways of each pass weighed with the antenna's motion.
  RotatorAngles follow(RotatorAngles command, const RotatorRule& rule, UtcInstant now,
                       float azimuthDeg, float elevationDeg, const PassLookAhead& lookAhead,
                       const RotatorMotion& motion = {});

  // The pass being tracked or waited for.
  const std::optional<PlannedPass>& plannedPass() const { return pass_; }
  // How that pass is taken; plain without one.
  PassWay way() const { return pass_ ? pass_->plan.way : PassWay::Plain; }
  // The seconds the antenna was reckoned to be off the satellite in that
  // pass; 0 without one.
  double offTargetSeconds() const { return pass_ ? pass_->plan.offTargetSeconds : 0; }

  // Forgets the plan, for a new satellite, new elements or a new start of
  // tracking.
  void reset() { *this = RotatorPlanner(); }

 private:
  void planAhead(const RotatorRule& rule, const RotatorMotion& motion, RotatorAngles command, UtcInstant now,
                 const PassLookAhead& lookAhead);
  bool waiting(UtcInstant now, float elevationDeg) const;
  RotatorAngles targetOf(const RotatorLimits& limits, float azimuthDeg, float elevationDeg) const;

  std::optional<PlannedPass> pass_;
  UtcInstant nextLook_{std::numeric_limits<std::int64_t>::min()};
};

}  // namespace ky
