// SPDX-License-Identifier: GPL-3.0-or-later
#include "passes/pass_ahead.h"

#include <algorithm>
#include <cstdlib>

namespace ky {
namespace {

constexpr std::int64_t kTrackStepMillis = 10'000;
constexpr std::int64_t kStaleAfterMillis = 3'600'000;
// Two findings of one pass may differ by the finder's fine look; passes of
// one satellite lie far further apart.
constexpr std::int64_t kSamePassMillis = 120'000;

std::vector<PassPoint> trackOf(const LookAt& lookAt, const FoundPass& pass) {
  const std::int64_t first = pass.aos.at.unixMillis;
  const std::int64_t last = pass.los.at.unixMillis - 1;  // LOS is the first instant at or below
  if (last < first) return {};
  const std::int64_t length = last - first;
  const std::int64_t step = std::max(kTrackStepMillis, length / std::int64_t(kMostTrackSamples - 1) + 1);
  std::vector<PassPoint> track;
  const auto add = [&](std::int64_t millis) {
    const LookAngles a = lookAt(UtcInstant{millis});
    track.push_back({UtcInstant{millis}, a.azimuthDeg, a.elevationDeg});
  };
  for (std::int64_t t = first; t < last; t += step) add(t);
  add(last);
  return track;
}

bool samePass(const CueState& cues, const FoundPass& pass) {
  return cues.aos && std::llabs(cues.aos->unixMillis - pass.aos.at.unixMillis) < kSamePassMillis;
}

std::int64_t wholeSecondsBetween(UtcInstant from, UtcInstant to) {
  const std::int64_t millis = to.unixMillis - from.unixMillis;
  return millis >= 0 ? millis / kMillisPerSecond : -((-millis + kMillisPerSecond - 1) / kMillisPerSecond);
}

}  // namespace

PassAhead findPassAhead(const LookAt& lookAt, UtcInstant from, const PassSearchSpan& scan) {
  PassSearchSpan span = scan;
  span.from = from;
  span.to = plusMillis(from, kPassAheadSpanMillis);
  span.minElevationDeg = 0;
  span.maxPasses = 1;
  PassAhead ahead;
  ahead.from = from;
  // A decaying satellite's passes before its end are found as any other.
  const std::vector<FoundPass> found = findPassesBeforeEnd(lookAt, span).passes;
  if (found.empty()) return ahead;
  const FoundPass& pass = found.front();
  ahead.pass = pass;
  const bool upNow = !pass.aosFound || pass.aos.at <= from;
  ahead.kind = upNow && !pass.losFound ? PassAhead::Kind::AlwaysUp : PassAhead::Kind::Pass;
  if (ahead.kind == PassAhead::Kind::Pass && pass.losFound) ahead.track = trackOf(lookAt, pass);
  return ahead;
}

bool passAheadIsStale(const PassAhead& ahead, UtcInstant now) {
  if (now < plusMillis(ahead.from, -kMillisPerSecond)) return true;
  if (ahead.kind == PassAhead::Kind::Pass && ahead.pass.losFound) return now >= ahead.pass.los.at;
  return now >= plusMillis(ahead.from, kStaleAfterMillis);
}

Countdown countdownAt(const PassAhead& ahead, UtcInstant now) {
  switch (ahead.kind) {
    case PassAhead::Kind::NoPass: return {Countdown::Kind::NoPass, 0};
    case PassAhead::Kind::AlwaysUp: return {Countdown::Kind::AlwaysUp, 0};
    case PassAhead::Kind::Pass: break;
  }
  const FoundPass& pass = ahead.pass;
  if (pass.aosFound && now < pass.aos.at) return {Countdown::Kind::AosIn, wholeSecondsBetween(now, pass.aos.at)};
  if (!pass.losFound) return {Countdown::Kind::AlwaysUp, 0};
  if (now < pass.los.at) return {Countdown::Kind::LosIn, wholeSecondsBetween(now, pass.los.at)};
  return {Countdown::Kind::NoPass, 0};  // set: to be looked for anew
}

std::optional<PassCue> takeCue(CueState& cues, const PassAhead& ahead, UtcInstant now) {
  if (ahead.kind != PassAhead::Kind::Pass) return std::nullopt;
  const FoundPass& pass = ahead.pass;
  if (!samePass(cues, pass)) {
    // A pass met for the first time.
    cues = CueState{};
    cues.aos = pass.aos.at;
  }
  const Countdown countdown = countdownAt(ahead, now);
  switch (countdown.kind) {
    case Countdown::Kind::AosIn:
      if (!cues.beforeGiven && countdown.seconds <= kBeforeAosSeconds) {
        cues.beforeGiven = true;
        return PassCue::BeforeAos;
      }
      return std::nullopt;
    case Countdown::Kind::LosIn:
    case Countdown::Kind::AlwaysUp:
      cues.beforeGiven = cues.upSeen = true;
      if (!cues.aosGiven) {
        cues.aosGiven = true;
        if (now.unixMillis - pass.aos.at.unixMillis <= kCueGraceMillis) return PassCue::Aos;
      }
      return std::nullopt;
    case Countdown::Kind::NoPass:
      if (!pass.losFound || !cues.upSeen || cues.losGiven) return std::nullopt;
      cues.losGiven = true;
      if (now.unixMillis - pass.los.at.unixMillis <= kCueGraceMillis) return PassCue::Los;
      return std::nullopt;
  }
  return std::nullopt;
}

UtcInstant nextCueOrLookAt(const CueState& cues, const PassAhead& ahead) {
  // The first whole second at or after `millis`: takeCue counts from the
  // second it is given.
  const auto firstSecondFrom = [](std::int64_t millis) {
    return instantOfUnixSeconds(wholeUnixSecondOf(UtcInstant{millis + kMillisPerSecond - 1}));
  };
  const UtcInstant lookAgain = firstSecondFrom(plusMillis(ahead.from, kStaleAfterMillis).unixMillis);
  if (ahead.kind != PassAhead::Kind::Pass) return lookAgain;
  const FoundPass& pass = ahead.pass;
  // After LOS the LOS tone and the next pass; a pass that does not set
  // within the span is looked at again after the hour.
  UtcInstant due = pass.losFound ? firstSecondFrom(pass.los.at.unixMillis) : lookAgain;
  if (!pass.aosFound) return due;
  const bool given = samePass(cues, pass);
  // "AOS in" at a minute or less: fewer than 61 whole seconds to AOS.
  if (!(given && cues.beforeGiven))
    due = std::min(due, firstSecondFrom(pass.aos.at.unixMillis - (kBeforeAosSeconds + 1) * kMillisPerSecond + 1));
  if (!(given && cues.aosGiven)) due = std::min(due, firstSecondFrom(pass.aos.at.unixMillis));
  return due;
}

}  // namespace ky
