// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/pass_plan.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

#include "orbit/orbit_constants.h"
#include "pointing/rotator_follow.h"

namespace ky {

namespace {

constexpr double kTurnDeg = 360;
// How much further from the satellite than the best way a way may keep the
// command and still be taken for fewer or lower swings.
constexpr double kMissSlackDeg = 5;
// Swings this much apart in elevation count as equally high: the command
// nearest the satellite decides between them.
constexpr double kSwingElevationSlackDeg = 5;
// A move of more than half a turn between two samples is the rotator going
// round the long way, never the satellite's own motion.
constexpr double kSwingDeg = 180;
// Ways whose commands lie this close alike are equally near the satellite.
constexpr double kSameMissDeg = 0.01;
// Room for rounding where an azimuth is compared with a limit.
constexpr double kOverlapEpsilonDeg = 1e-3;

// What one way does over the pass.
struct Outcome {
  PassPlan plan;
  double worstMissDeg = 0;
  int swings = 0;
  double swingElevationDeg = 0;  // the highest swing's, 0 without one
  int shiftedSamples = 0;        // commands counted outside 0..360
  bool plainTurn = false;        // its turn is the rotator's plain one
  double cutMarginDeg = 360;     // from where its turn starts to the nearest sample
};

double apartDeg(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), kTurnDeg);
  return std::min(d, kTurnDeg - d);
}

// The command the rule gives for a target, by the limits alone.
RotatorAngles limited(RotatorAngles target, const RotatorLimits& limits) {
  RotatorAngles command = target;
  followTarget(command, target, {limits, 0});
  return command;
}

struct Direction {
  double east, north, up;
};

// The direction of an azimuth and elevation; an elevation past 90 points
// over the zenith, so flipped rotator angles give the sky's direction too.
Direction directionOf(double azimuthDeg, double elevationDeg) {
  const double toRad = double(kPi) / 180;
  const double a = azimuthDeg * toRad, e = elevationDeg * toRad;
  return {std::cos(e) * std::sin(a), std::cos(e) * std::cos(a), std::sin(e)};
}

double angleBetweenDeg(Direction p, Direction q) {
  const double dot = p.east * q.east + p.north * q.north + p.up * q.up;
  return std::acos(std::clamp(dot, -1.0, 1.0)) * 180 / double(kPi);
}

Outcome outcomeOf(const PassPlan& plan, const PassSamples& samples, const RotatorLimits& limits,
                  double plainStartDeg) {
  Outcome o;
  o.plan = plan;
  o.plainTurn = plan.turnStartDeg == plainStartDeg;
  bool overlap = false;
  const SkySample* previous = nullptr;
  RotatorAngles previousCommand;
  for (const SkySample& s : samples) {
    const RotatorAngles target = toRotator(plan, s.azimuthDeg, s.elevationDeg);
    const RotatorAngles command = limited(target, limits);
    if (!(command == target))
      o.worstMissDeg = std::max(o.worstMissDeg,
                                angleBetweenDeg(directionOf(command.azimuthDeg, command.elevationDeg),
                                                directionOf(s.azimuthDeg, s.elevationDeg)));
    if (target.azimuthDeg < 0 || target.azimuthDeg > kTurnDeg) ++o.shiftedSamples;
    o.cutMarginDeg = std::min(o.cutMarginDeg, apartDeg(target.azimuthDeg, plan.turnStartDeg));
    overlap = overlap ||
              double(command.azimuthDeg) > double(limits.azimuthMinDeg) + kTurnDeg + kOverlapEpsilonDeg;
    if (previous &&
        std::fabs(double(command.azimuthDeg) - double(previousCommand.azimuthDeg)) > kSwingDeg) {
      ++o.swings;
      o.swingElevationDeg = std::max(
          {o.swingElevationDeg, double(previous->elevationDeg), double(s.elevationDeg)});
    }
    previous = &s;
    previousCommand = command;
  }
  o.plan.way = plan.flipped ? PassWay::Flip : overlap ? PassWay::Overlap : PassWay::Plain;
  return o;
}

// The starts of the turns worth trying: every whole degree from which a
// turn stays inside a range of a turn or more (reaching a few degrees past
// it on either side), or around the plain turn of a smaller range.
std::vector<double> turnStartsOf(const RotatorLimits& l, double plainStartDeg) {
  double lo = plainStartDeg - kMissSlackDeg, hi = plainStartDeg + kMissSlackDeg;
  if (double(l.azimuthMaxDeg) - double(l.azimuthMinDeg) >= kTurnDeg) {
    lo = double(l.azimuthMinDeg) - kMissSlackDeg;
    hi = double(l.azimuthMaxDeg) - kTurnDeg + kMissSlackDeg;
  }
  std::vector<double> starts{plainStartDeg, lo, hi};
  for (double edge : {double(l.azimuthMinDeg), double(l.azimuthMaxDeg) - kTurnDeg})
    if (edge > lo && edge < hi) starts.push_back(edge);
  for (double d = std::ceil(lo); d < hi; ++d) starts.push_back(d);
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  return starts;
}

// Keeps the outcomes whose value lies within slack of the least.
template <typename Value>
void keepNearLeast(std::vector<Outcome>& outcomes, Value value, double slack) {
  double least = value(outcomes.front());
  for (const Outcome& o : outcomes) least = std::min(least, value(o));
  std::erase_if(outcomes, [&](const Outcome& o) { return value(o) > least + slack; });
}

}  // namespace

const char* passWayLabel(PassWay way) {
  switch (way) {
    case PassWay::Overlap: return "overlap";
    case PassWay::Flip: return "flip";
    case PassWay::Plain: break;
  }
  return "";
}

RotatorAngles toRotator(const PassPlan& plan, float azimuthDeg, float elevationDeg) {
  double a = plan.flipped ? double(azimuthDeg) + 180 : double(azimuthDeg);
  const double start = plan.turnStartDeg;
  if (a < start) a += kTurnDeg * std::ceil((start - a) / kTurnDeg);
  if (a > start + kTurnDeg) a -= kTurnDeg * std::ceil((a - start - kTurnDeg) / kTurnDeg);
  const float elevation = plan.flipped ? float(180 - double(elevationDeg)) : elevationDeg;
  return {float(a), elevation};
}

PassPlan plainPlan(const RotatorLimits& l) {
  if (l.azimuthMinDeg >= 0 && l.azimuthMaxDeg <= kTurnDeg) return {};
  if (l.azimuthMinDeg >= -kTurnDeg / 2 && l.azimuthMaxDeg <= kTurnDeg / 2)
    return {false, -kTurnDeg / 2, PassWay::Plain};
  return {false, double(l.azimuthMinDeg), PassWay::Plain};
}

PassPlan planPass(const PassSamples& samples, const RotatorLimits& limits) {
  PassSamples above;
  std::copy_if(samples.begin(), samples.end(), std::back_inserter(above),
               [](const SkySample& s) { return s.elevationDeg >= 0; });
  const PassPlan plain = plainPlan(limits);
  if (above.empty()) return plain;

  std::vector<Outcome> outcomes;
  for (bool flipped : {false, true}) {
    if (flipped && !(limits.elevationMaxDeg > 90)) continue;
    for (double start : turnStartsOf(limits, plain.turnStartDeg))
      outcomes.push_back(outcomeOf({flipped, start, PassWay::Plain}, above, limits,
                                   plain.turnStartDeg));
  }
  keepNearLeast(outcomes, [](const Outcome& o) { return o.worstMissDeg; }, kMissSlackDeg);
  keepNearLeast(outcomes, [](const Outcome& o) { return double(o.swings); }, 0);
  keepNearLeast(outcomes, [](const Outcome& o) { return o.swingElevationDeg; },
                kSwingElevationSlackDeg);
  keepNearLeast(outcomes, [](const Outcome& o) { return o.worstMissDeg; }, kSameMissDeg);
  const auto best =
      std::min_element(outcomes.begin(), outcomes.end(), [](const Outcome& a, const Outcome& b) {
        auto rank = [](const Outcome& o) {
          return std::tuple(int(o.plan.way), o.shiftedSamples, !o.plainTurn, -o.cutMarginDeg);
        };
        return rank(a) < rank(b);
      });
  return best->plan;
}

}  // namespace ky
