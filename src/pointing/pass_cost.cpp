// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/pass_cost.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "orbit/orbit_constants.h"

namespace ky {

namespace {

// Plays a satellite pass through a model of the rotator to put figures on one way of pointing.
// skyStepsOf fills the gaps between samples with closely spaced steps, and followWay walks these
// in time order: it counts the target's azimuth in the chosen turn, moves the command, drives the
// antenna toward it at limited speed, then measures how far the antenna lies from the satellite.
// Antenna and command carry over from step to step, so `mapped` needs an entry for each step, in
// the same order.
constexpr double kTurnDeg = 360;
constexpr double kDegPerRad = 180 / double(kPi);
constexpr double kStepSeconds = 1;
constexpr double kMostSteps = 3000;
// The slowest speed reckoned with: a rotator that does not turn at all
// would never arrive.
constexpr double kLeastSpeedDegS = 0.01;
// Room for rounding where an azimuth is compared with a limit.
constexpr double kLimitEpsilonDeg = 1e-3;

double secondsBetween(UtcInstant a, UtcInstant b) { return double(b.unixMillis - a.unixMillis) / 1000; }

SkyStep stepAt(double seconds, const SkyDirection& d) {
  return {seconds, azimuthOf(d), elevationOf(d), d};
}

// A fraction f of the way from p to q, on the great circle between them.
SkyDirection between(const SkyDirection& p, const SkyDirection& q, double f) {
  // Rounding can push the product of two unit vectors just past 1, where acos would give NaN.
  const double angle = std::acos(std::clamp(dotOf(p, q), -1.0, 1.0));
  // Directions this close would divide by a sine near zero below.
  if (angle < 1e-9) return p;
  const double a = std::sin((1 - f) * angle) / std::sin(angle), b = std::sin(f * angle) / std::sin(angle);
  return {a * p.east + b * q.east, a * p.north + b * q.north, a * p.up + b * q.up};
}

// Moves `at` toward `to` by no more than `most`, which must not be negative, and stops there
// without overshoot; the result is the size of the move, whichever way it went.
double turnAxis(float& at, float to, double most) {
  const double move = std::clamp(double(to) - double(at), -most, most);
  at = float(double(at) + move);
  return std::fabs(move);
}

}  // namespace

std::vector<SkyStep> skyStepsOf(const PassSamples& samples) {
  std::vector<SkyStep> steps;
  if (samples.empty()) return steps;
  const double length = secondsBetween(samples.front().instant, samples.back().instant);
  // A pass of 6000 s is stepped every 2 s, a shorter one than 3000 s every second.
  const double step = std::max(kStepSeconds, length / kMostSteps);
  const UtcInstant first = samples.front().instant;
  SkyDirection previous = directionOf(samples.front().azimuthDeg, samples.front().elevationDeg);
  steps.push_back(stepAt(0, previous));
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const SkyDirection next = directionOf(samples[i].azimuthDeg, samples[i].elevationDeg);
    const double from = secondsBetween(first, samples[i - 1].instant);
    const double span = secondsBetween(samples[i - 1].instant, samples[i].instant);
    // Each gap is split evenly: 5 s at a step of 1 gives four points between and then the sample.
    // The least of 1 keeps a sample that shares its instant with the one before.
    const auto count = std::max<std::int64_t>(1, std::llround(span / step));
    for (std::int64_t k = 1; k < count; ++k) {
      const double f = double(k) / double(count);
      steps.push_back(stepAt(from + f * span, between(previous, next, f)));
    }
    // The sample itself, to the bit.
    SkyStep at = stepAt(from + span, next);
    at.azimuthDeg = samples[i].azimuthDeg;
    at.elevationDeg = samples[i].elevationDeg;
    steps.push_back(at);
    previous = next;
  }
  // The first step was pushed with angles worked back from its direction, so it too gets the
  // sample's own.
  steps.front().azimuthDeg = samples.front().azimuthDeg;
  steps.front().elevationDeg = samples.front().elevationDeg;
  return steps;
}

// Both ends of the turn are kept as they are: from a start of -180, 350 becomes -10 while 180
// stays 180.
double intoTurn(double azimuthDeg, double turnStartDeg) {
  double a = azimuthDeg;
  if (a < turnStartDeg) a += kTurnDeg * std::ceil((turnStartDeg - a) / kTurnDeg);
  if (a > turnStartDeg + kTurnDeg) a -= kTurnDeg * std::ceil((a - turnStartDeg - kTurnDeg) / kTurnDeg);
  return a;
}

// Both axes turn during the same seconds, each by its own speed, but only the azimuth's share is
// returned.
double turnToward(RotatorAngles& antenna, const RotatorAngles& command, const RotatorMotion& motion,
                  double seconds) {
  const double azimuthSpeed = std::max(double(motion.azimuthSpeedDegS), kLeastSpeedDegS);
  const double elevationSpeed = std::max(double(motion.elevationSpeedDegS), kLeastSpeedDegS);
  turnAxis(antenna.elevationDeg, command.elevationDeg, elevationSpeed * seconds);
  return turnAxis(antenna.azimuthDeg, command.azimuthDeg, azimuthSpeed * seconds);
}

std::optional<WayOutcome> followWay(const std::vector<SkyStep>& steps, const MappedSteps& mapped,
                                    double turnStartDeg, const RotatorRule& rule, const RotatorMotion& motion,
                                    WayStart start, double giveUpAboveSeconds) {
  const RotatorLimits& limits = rule.limits;
  // Compared as a cosine, which falls as the angle grows: a beamwidth of 20 allows 10 degrees, a
  // cosine of about 0.985.
  const double onTargetCos = std::cos(std::clamp(double(motion.beamwidthDeg) / 2, 0.0, 180.0) / kDegPerRad);
  WayOutcome o;
  RotatorAngles antenna = start.antenna, command = start.command;
  // Starting from the first step's own time gives that step a length of 0, so the antenna does not
  // move in it and being off target there costs nothing.
  double previousSeconds = steps.empty() ? 0 : steps.front().seconds;
  double previousTargetDeg = double(command.azimuthDeg);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const SkyStep& s = steps[i];
    const RotatorAngles target{float(intoTurn(mapped[i].azimuthDeg, turnStartDeg)), mapped[i].elevationDeg};
    const float previousCommandDeg = command.azimuthDeg;
    followTarget(command, target, rule);
    const double seconds = s.seconds - previousSeconds;
    previousSeconds = s.seconds;
    turnToward(antenna, command, motion, seconds);
    // A pass that crosses the start of its turn pays for it here: targets of 359 and then 1 add
    // 358 degrees, not 2.
    o.azimuthTravelDeg += std::fabs(double(target.azimuthDeg) - previousTargetDeg);
    previousTargetDeg = double(target.azimuthDeg);
    // The first step's move comes from the starting position, not from the pass, so it is no
    // swing.
    if (i > 0 && std::fabs(double(command.azimuthDeg) - double(previousCommandDeg)) > kTurnDeg / 2) ++o.swings;

    const double held = std::fabs(double(target.azimuthDeg) - double(command.azimuthDeg));
    // A lag counts as held only with the command at a limit, and only when it exceeds the rule's
    // step.
    if (double(command.azimuthDeg) <= double(limits.azimuthMinDeg) + kLimitEpsilonDeg ||
        double(command.azimuthDeg) >= double(limits.azimuthMaxDeg) - kLimitEpsilonDeg)
      o.heldPastStopDeg = std::max(o.heldPastStopDeg, held > double(rule.stepDeg) ? held : 0.0);
    o.overlap = o.overlap || double(command.azimuthDeg) > double(limits.azimuthMinDeg) + kTurnDeg + kLimitEpsilonDeg;
    if (target.azimuthDeg < 0 || target.azimuthDeg > kTurnDeg) ++o.shiftedSteps;

    if (dotOf(directionOf(antenna.azimuthDeg, antenna.elevationDeg), s.direction) < onTargetCos) {
      o.offTargetSeconds += seconds;
      // With steps in time order the sum never falls, so a way past the bound cannot come back
      // under it.
      if (o.offTargetSeconds > giveUpAboveSeconds) return std::nullopt;
    }
  }
  return o;
}

}  // namespace ky
