// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/pass_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <vector>

#include "pointing/over_top.h"
#include "pointing/pass_cost.h"

namespace ky {

namespace {

constexpr double kTurnDeg = 360;
// Ways this close in seconds off target, or in azimuth travel, are as good:
// the next rule decides between them.
constexpr double kSameOffSeconds = 0.5;
constexpr double kSameTravelDeg = 1;
// A command held at a stop this much short of the satellite or less is the
// beam's business, not a way of its own on the screen.
constexpr double kHoldShownDeg = 5;
// The plain turn is kept for a pass when the samples lie at least this far
// from its start; else the middle of the gap the start lies in.
constexpr double kPlainTurnMarginDeg = 2;

struct Candidate {
  PassPlan plan;
  WayOutcome outcome;
  bool plainTurn = false;
  double cutMarginDeg = 0;  // from where its turn starts to the nearest step
};

// The angles of a mapping before the turn.
MappedAngles mappedAngles(const PassPlan& plan, float azimuthDeg, float elevationDeg) {
  switch (plan.mapping) {
    case PassMapping::Flipped:
      return {double(azimuthDeg) + 180, float(180 - double(elevationDeg))};
    case PassMapping::OverTop: {
      const OverTopAngles a = overTopAngles(plan.planeAzimuthDeg, azimuthDeg, elevationDeg);
      return {a.azimuthDeg, float(a.elevationDeg)};
    }
    case PassMapping::AsIs: break;
  }
  return {double(azimuthDeg), elevationDeg};
}

double wrapped(double azimuthDeg) {
  const double a = std::fmod(azimuthDeg, kTurnDeg);
  return a < 0 ? a + kTurnDeg : a;
}

// The degrees of the compass (as whole-degree bins) the way's azimuth
// sweeps over the pass, from each step to the next the short way round.
std::array<bool, 360> sweptDegrees(const MappedSteps& mapped) {
  std::array<bool, 360> swept{};
  const auto mark = [&](double a) { swept[std::size_t(std::floor(wrapped(a))) % 360] = true; };
  for (std::size_t i = 0; i < mapped.size(); ++i) {
    const double a = wrapped(mapped[i].azimuthDeg);
    mark(a);
    if (i == 0) continue;
    double from = wrapped(mapped[i - 1].azimuthDeg), span = a - from;
    if (span > 180) span -= kTurnDeg;
    if (span < -180) span += kTurnDeg;
    const double lo = std::min(from, from + span), hi = std::max(from, from + span);
    for (double d = std::floor(lo); d <= hi; ++d) mark(d);
  }
  return swept;
}

// The turn starts that differ for the pass: the whole degrees from half a
// turn below the lowest start inside the limits to half a turn above the
// highest (where the command would be held short at a stop), as runs of
// starts that count every step alike, each run by its middle (or the plain
// start, where it lies well inside its run). With each the distance from
// its start to the nearest step.
std::vector<std::pair<double, double>> turnStartsOf(const std::array<bool, 360>& swept, const RotatorLimits& l,
                                                    double plainStartDeg) {
  double lo = plainStartDeg - 180, hi = plainStartDeg + 180;
  if (double(l.azimuthMaxDeg) - double(l.azimuthMinDeg) >= kTurnDeg) {
    lo = std::floor(double(l.azimuthMinDeg)) - 180;
    hi = std::ceil(double(l.azimuthMaxDeg) - kTurnDeg) + 180;
  }
  // A start at d counts the steps in [d-1, d) unlike one at d-1.
  const auto sweptBelow = [&](double d) { return swept[std::size_t(wrapped(d - 1)) % 360]; };
  std::vector<std::pair<double, double>> starts;
  double runStart = lo;
  for (double d = lo + 1; d <= hi + 1; ++d) {
    if (d <= hi && !sweptBelow(d)) continue;
    const double runEnd = d - 1;  // the run is [runStart, runEnd]
    const bool plainInside = plainStartDeg >= runStart + kPlainTurnMarginDeg &&
                             plainStartDeg <= runEnd - kPlainTurnMarginDeg;
    const double start = plainInside ? plainStartDeg : (runStart + runEnd) / 2;
    const double margin = std::min(start - runStart, runEnd - start);
    starts.emplace_back(start, margin);
    runStart = d;
  }
  return starts;
}

// Keeps the candidates whose value lies within slack of the least.
template <typename Value>
void keepNearLeast(std::vector<Candidate>& candidates, Value value, double slack) {
  double least = value(candidates.front());
  for (const Candidate& c : candidates) least = std::min(least, value(c));
  std::erase_if(candidates, [&](const Candidate& c) { return value(c) > least + slack; });
}

// The elevation of the way rises past 90 after it has been below: a pass
// that lies far from any vertical plane stays on one side of the one that
// fits it best, and its way over the top would only be a way as it is that
// follows the azimuth lazily.
bool runsOverTheTop(const MappedSteps& mapped) {
  bool below = false;
  for (const MappedAngles& a : mapped) {
    below = below || a.elevationDeg < 90;
    if (below && a.elevationDeg > 90) return true;
  }
  return false;
}

PassWay wayOf(const PassPlan& plan, const WayOutcome& o) {
  if (o.heldPastStopDeg > kHoldShownDeg && o.swings == 0) return PassWay::AtStop;
  switch (plan.mapping) {
    case PassMapping::Flipped: return PassWay::Flip;
    case PassMapping::OverTop: return PassWay::OverTop;
    case PassMapping::AsIs: break;
  }
  return o.overlap ? PassWay::Overlap : PassWay::Plain;
}

// Where the antenna and the command stand at the first sample for a way:
// with time before it, the command at the wait position and the antenna as
// far on its way there as the rotator's speed takes it.
WayStart startOf(const PassPlan& plan, const PassSamples& samples, const RotatorRule& rule,
                 const RotatorMotion& motion, const std::optional<AntennaAt>& antenna) {
  const RotatorAngles wait = waitAngles(plan, samples.front().azimuthDeg, rule.limits);
  if (!antenna) return {wait, wait};
  WayStart start{antenna->angles, antenna->angles};
  const double seconds = double(samples.front().instant.unixMillis - antenna->instant.unixMillis) / 1000;
  if (seconds > 0) {
    start.command = wait;
    turnToward(start.antenna, wait, motion, seconds);
  }
  return start;
}

}  // namespace

const char* passWayLabel(PassWay way) {
  switch (way) {
    case PassWay::Overlap: return "overlap";
    case PassWay::Flip: return "flip";
    case PassWay::OverTop: return "over top";
    case PassWay::AtStop: return "at stop";
    case PassWay::Plain: break;
  }
  return "";
}

RotatorAngles toRotator(const PassPlan& plan, float azimuthDeg, float elevationDeg) {
  const MappedAngles a = mappedAngles(plan, azimuthDeg, elevationDeg);
  return {float(intoTurn(a.azimuthDeg, plan.turnStartDeg)), a.elevationDeg};
}

RotatorAngles waitAngles(const PassPlan& plan, float aosAzimuthDeg, const RotatorLimits& limits) {
  RotatorAngles wait = toRotator(plan, aosAzimuthDeg, 0);
  const double minimum = double(limits.elevationMinDeg);
  wait.elevationDeg = float(wait.elevationDeg > 90 ? 180 - minimum : minimum);
  return limitedTo(wait, limits);
}

PassPlan plainPlan(const RotatorLimits& l) {
  PassPlan plan;
  if (l.azimuthMinDeg >= 0 && l.azimuthMaxDeg <= kTurnDeg) return plan;
  plan.turnStartDeg = l.azimuthMinDeg >= -kTurnDeg / 2 && l.azimuthMaxDeg <= kTurnDeg / 2
                          ? -kTurnDeg / 2
                          : double(l.azimuthMinDeg);
  return plan;
}

PassPlan planPass(const PassSamples& samples, const RotatorRule& rule, const RotatorMotion& motion,
                  const std::optional<AntennaAt>& antenna) {
  PassSamples above;
  std::copy_if(samples.begin(), samples.end(), std::back_inserter(above),
               [](const SkySample& s) { return s.elevationDeg >= 0; });
  const PassPlan plain = plainPlan(rule.limits);
  if (above.empty()) return plain;
  const std::vector<SkyStep> steps = skyStepsOf(above);

  std::vector<PassPlan> mappings{plain};
  if (rule.limits.elevationMaxDeg > 90) {
    PassPlan flipped = plain, overTop = plain;
    flipped.mapping = PassMapping::Flipped;
    overTop.mapping = PassMapping::OverTop;
    overTop.planeAzimuthDeg = overTopPlaneAzimuthDeg(above);
    mappings.push_back(flipped);
    mappings.push_back(overTop);
  }

  std::vector<Candidate> candidates;
  double bestOff = 1e300;
  for (const PassPlan& mapping : mappings) {
    MappedSteps mapped;
    mapped.reserve(steps.size());
    for (const SkyStep& s : steps)
      mapped.push_back(mappedAngles(mapping, float(s.azimuthDeg), float(s.elevationDeg)));
    if (mapping.mapping == PassMapping::OverTop && !runsOverTheTop(mapped)) continue;
    std::vector<std::pair<double, double>> starts = turnStartsOf(sweptDegrees(mapped), rule.limits, plain.turnStartDeg);
    // The widest gaps first: a turn that cuts no part of the pass is the
    // likely best, and once it is known most others are given up early.
    std::stable_sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [start, margin] : starts) {
      Candidate c;
      c.plan = mapping;
      c.plan.turnStartDeg = start;
      c.plainTurn = start == plain.turnStartDeg;
      c.cutMarginDeg = margin;
      const std::optional<WayOutcome> o = followWay(steps, mapped, start, rule, motion,
                                                    startOf(c.plan, above, rule, motion, antenna),
                                                    bestOff + kSameOffSeconds);
      if (!o) continue;
      c.outcome = *o;
      bestOff = std::min(bestOff, o->offTargetSeconds);
      candidates.push_back(c);
    }
  }
  keepNearLeast(candidates, [](const Candidate& c) { return c.outcome.offTargetSeconds; }, kSameOffSeconds);
  keepNearLeast(candidates, [](const Candidate& c) { return c.outcome.azimuthTravelDeg; }, kSameTravelDeg);
  const auto best =
      std::min_element(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        auto rank = [](const Candidate& c) {
          return std::tuple(int(c.plan.mapping), c.outcome.shiftedSteps, !c.plainTurn, -c.cutMarginDeg);
        };
        return rank(a) < rank(b);
      });
  PassPlan plan = best->plan;
  plan.way = wayOf(plan, best->outcome);
  plan.offTargetSeconds = best->outcome.offTargetSeconds;
  return plan;
}

}  // namespace ky
