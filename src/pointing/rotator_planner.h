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
// moment tracking found the satellite up) to LOS, and the limits it was
// planned for.
struct PlannedPass {
  PassPlan plan;
  UtcInstant aos;
  UtcInstant los;
  float aosAzimuthDeg = 0;
  RotatorLimits limits;
};

// Steers the rotator command pass after pass. A pass is planned once, when
// it is first looked ahead at: right after the previous pass's LOS, or when
// tracking starts. Until its AOS the rotator waits at its AOS azimuth, in
// the way chosen, at the minimum elevation; from AOS to LOS it follows the
// satellite in that way. When no pass lies within the look-ahead's span, the
// rotator follows the satellite below the horizon in the rotator's plain
// counting and the look-ahead is asked again ten minutes later. A satellite
// seen up before the plan's AOS (a pass the look-ahead stepped over) is
// planned again, at most once a minute.
class RotatorPlanner {
 public:
  // One tracking pass at `now`, the satellite at azimuthDeg/elevationDeg:
  // the command moved by the least-step rule and the limits, in rotator
  // degrees.
  RotatorAngles follow(RotatorAngles command, const RotatorRule& rule, UtcInstant now,
                       float azimuthDeg, float elevationDeg, const PassLookAhead& lookAhead);

  // The pass being tracked or waited for.
  const std::optional<PlannedPass>& plannedPass() const { return pass_; }
  // How that pass is taken; plain without one.
  PassWay way() const { return pass_ ? pass_->plan.way : PassWay::Plain; }

  // Forgets the plan, for a new satellite, new elements or a new start of
  // tracking.
  void reset() { *this = RotatorPlanner(); }

 private:
  void planAhead(const RotatorLimits& limits, UtcInstant now, const PassLookAhead& lookAhead);
  RotatorAngles targetOf(const RotatorLimits& limits, UtcInstant now, float azimuthDeg,
                         float elevationDeg) const;

  std::optional<PlannedPass> pass_;
  UtcInstant nextLook_{std::numeric_limits<std::int64_t>::min()};
};

}  // namespace ky
