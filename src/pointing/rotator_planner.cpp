// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/rotator_planner.h"

namespace ky {

namespace {

constexpr std::int64_t kLookAfterNoPassMillis = std::int64_t{10} * 60 * kMillisPerSecond;
constexpr std::int64_t kLookAgainMillis = 60 * kMillisPerSecond;
// How far the sky may run ahead of or behind the planned AOS and LOS (the
// look-ahead finds them to a second, the clock reads whole seconds).
constexpr std::int64_t kHorizonGraceMillis = 60 * kMillisPerSecond;

bool isOver(const PlannedPass& pass, UtcInstant now, bool up) {
  // A satellite still up at the planned LOS keeps its plan for up to 60 seconds more.
  return now > pass.los && (!up || now > plusMillis(pass.los, kHorizonGraceMillis));
}

}  // namespace

RotatorAngles RotatorPlanner::follow(RotatorAngles command, const RotatorRule& rule, UtcInstant now,
                                     float azimuthDeg, float elevationDeg,
                                     const PassLookAhead& lookAhead, const RotatorMotion& motion) {
  const bool up = elevationDeg >= 0;
  if (pass_ && (!(pass_->limits == rule.limits) || !(pass_->motion == motion) || isOver(*pass_, now, up))) {
    pass_.reset();
    nextLook_ = now;
  }
  const bool unplannedRise = pass_ && up && now < plusMillis(pass_->aos, -kHorizonGraceMillis);
  if ((!pass_ || unplannedRise) && now >= nextLook_) planAhead(rule, motion, command, now, lookAhead);
  // The wait position is commanded as it is: a last step short of it (the
  // elevation a degree above the minimum after LOS) would stay there.
  if (waiting(now, elevationDeg)) return pass_->wait;
  followTarget(command, targetOf(rule.limits, azimuthDeg, elevationDeg), rule);
  return command;
}

void RotatorPlanner::planAhead(const RotatorRule& rule, const RotatorMotion& motion, RotatorAngles command,
                               UtcInstant now, const PassLookAhead& lookAhead) {
  const PassSamples samples = lookAhead(now);
  if (samples.empty() || samples.back().instant < now) {
    nextLook_ = plusMillis(now, kLookAfterNoPassMillis);
    return;
  }
  const PassPlan plan = planPass(samples, rule, motion, AntennaAt{now, command});
  const float aosAzimuthDeg = samples.front().azimuthDeg;
  pass_ = PlannedPass{plan,          samples.front().instant, samples.back().instant, aosAzimuthDeg,
                      waitAngles(plan, aosAzimuthDeg, rule.limits), rule.limits, motion};
  nextLook_ = plusMillis(now, kLookAgainMillis);
}

bool RotatorPlanner::waiting(UtcInstant now, float elevationDeg) const {
  return pass_ && now < pass_->aos && elevationDeg < 0;
}

RotatorAngles RotatorPlanner::targetOf(const RotatorLimits& limits, float azimuthDeg, float elevationDeg) const {
  if (!pass_) return toRotator(plainPlan(limits), azimuthDeg, elevationDeg);
  return toRotator(pass_->plan, azimuthDeg, elevationDeg);
}

}  // namespace ky
