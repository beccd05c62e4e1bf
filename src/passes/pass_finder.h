// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "ephemeris/model_choice.h"
#include "orbit/element_set.h"
#include "orbit/look_angles.h"
#include "orbit/orbit_failure.h"
#include "orbit/utc_instant.h"

namespace ky {

// The passes of a satellite over a station, found exactly with any orbit
// model: the model is a callable that gives the look angles at an instant.
// It is called from the thread that calls findPasses only, and the finder
// keeps nothing between calls, so several threads may search at once, each
// with its own callable (or one that is safe to share). Whatever the callable
// throws (an OrbitFailure of the classic model) leaves findPasses unchanged.
using LookAt = std::function<LookAngles(UtcInstant)>;

// A dip below the minimum elevation shorter than this does not end a pass.
// The classic model's 32-bit Earth rotation angle moves in steps (0.45
// degree every 107 s or so in the 2020s), so its elevation jitters by up to
// a tenth of a degree, and near the minimum that is a few LOS and AOS seconds
// apart; two real passes of one satellite lie far more apart than this.
inline constexpr std::int64_t kShortestGapMillis = 120'000;

struct PassSearchSpan {
  UtcInstant from;
  UtcInstant to;
  double minElevationDeg = 0;  // AOS and LOS are the crossings of this elevation
  // The coarse step of the scan; passStepMillisFor gives one that misses no
  // pass of the orbit. Every pass is found with it, grazing ones included: a
  // maximum between steps that lies near the minimum elevation is looked at
  // closely, and so is a minimum while the satellite is up.
  std::int64_t stepMillis = 60'000;
  // Where the scan has found a crossing or a maximum it looks at every
  // fineStepMillis before it narrows to the millisecond, so that a model
  // whose elevation jitters (the classic one) still gives the first second
  // up and the highest one. 0 for a smooth model: bisection and
  // golden-section search alone, a few times fewer evaluations.
  std::int64_t fineStepMillis = 1000;
  // How far the model's elevation may jump from one instant to the next: the
  // classic model's steps of Earth rotation tilt the horizon by up to about
  // 0.45 degree times the cosine of the latitude. Where the satellite rises
  // or sets slowly, this is a stretch of seconds (a minute, far out) in which
  // it flickers across the minimum; AOS is the first second above it and LOS
  // the last one. 0 for a smooth model.
  double jitterDeg = 0.5;
  // How far before `from` the AOS of a pass in progress is looked for, and
  // how far after `to` the LOS of the last pass.
  std::int64_t edgeLimitMillis = kMillisPerDay;
  // The search ends after this many passes.
  std::size_t maxPasses = std::numeric_limits<std::size_t>::max();
};

struct PassPoint {
  UtcInstant at;
  float azimuthDeg = 0;
  float elevationDeg = 0;
  float rangeRateKmS = 0;  // for the Doppler shifts there
};

// One pass: above the minimum elevation from AOS to LOS, dips shorter than
// kShortestGapMillis bridged. AOS is the first millisecond above it, LOS the
// first one at or below it again; the culmination is the highest point
// between (within the jitter where a slow pass is flatter than that).
struct FoundPass {
  PassPoint aos;
  PassPoint culmination;
  PassPoint los;
  // False when the satellite was up all the way back to `from` - edgeLimit
  // (aos is then that instant) or still up at `to` + edgeLimit (los is then
  // that instant). Both false: up for the whole span, a geostationary
  // satellite high enough, say.
  bool aosFound = true;
  bool losFound = true;
};

inline bool isAlwaysUp(const FoundPass& pass) { return !pass.aosFound && !pass.losFound; }

// Up at `instant`: AOS at or before it and LOS after it.
inline bool inProgressAt(const FoundPass& pass, UtcInstant instant) {
  return pass.aos.at <= instant && instant < pass.los.at;
}

inline std::int64_t durationMillis(const FoundPass& pass) {
  return pass.los.at.unixMillis - pass.aos.at.unixMillis;
}

// The scan's settings for the model that computes the set: the fine look
// and the jitter above for the classic model, none for SGP4, whose
// elevation is smooth.
void fitScanToModel(PassSearchSpan& span, ModelChoice modelInUse);

// The scan of one satellite's passes: the coarse step of its orbit
// (passStepMillisFor) and the fine look and jitter of the model that
// computes it (fitScanToModel).
void fitScanToSatellite(PassSearchSpan& span, const ElementSet& elements, ModelChoice modelInUse);

// The passes that are up at some time in [from, to): the one in progress at
// `from` (with its AOS before it) and each one whose AOS lies before `to`
// (with its LOS after it, if that is where it is), in time order, at most
// maxPasses. Empty when the satellite never rises above the minimum in the
// span; one pass with neither AOS nor LOS found when it never sets.
std::vector<FoundPass> findPasses(const LookAt& lookAt, const PassSearchSpan& span);

// The passes as findPasses finds them, up to the end of the orbit: a model
// that fails (throws OrbitFailure) ends the search where it fails. The
// passes that have set before it are kept (one still up there is cut off
// and left out), and the end is given with its instant (an OrbitEndFailure's
// own, else the instant the search asked for) when it lies within the span
// or cut a pass off; an end after the span's last pass is no concern of it.
struct PassesBeforeEnd {
  std::vector<FoundPass> passes;
  std::optional<OrbitEnd> orbitEnd;
};
PassesBeforeEnd findPassesBeforeEnd(const LookAt& lookAt, const PassSearchSpan& span);

// A coarse step for an orbit: about a ninetieth of the time the satellite
// takes for one turn at its fastest (at perigee), 10 s to 10 min. About
// one minute for a low orbit.
std::int64_t passStepMillisFor(const ElementSet& elements);

}  // namespace ky
