// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/pass_watch.h"

#include <exception>

#include "orbit/orbit_failure.h"

namespace ky {
namespace {

// A model that failed is tried again after this long, or when what it was
// built from changes.
constexpr std::int64_t kRetryMillis = 3'600'000;

bool sameStation(const StationPosition& a, const StationPosition& b) {
  return a.latitudeDeg == b.latitudeDeg && a.longitudeDeg == b.longitudeDeg && a.heightM == b.heightM;
}

bool watchesThis(const PassWatch& watch, const LoadedSatellite& satellite, const StationSettings& settings) {
  return watch.looked && watch.sun == satellite.sun && watch.line1 == satellite.line1 &&
         watch.line2 == satellite.line2 && sameStation(watch.station, stationPosition(settings)) &&
         watch.model == satellite.ephemeris.model();
}

bool sameFinding(const PassAhead& a, const PassAhead& b) {
  return a.kind == b.kind && a.pass.aos.at == b.pass.aos.at && a.pass.los.at == b.pass.los.at;
}

std::optional<PassAhead> lookAhead(const LoadedSatellite& satellite, UtcInstant now) {
  if (!satellite.ephemeris.failure().empty()) return std::nullopt;
  PassSearchSpan scan;
  fitScanToSatellite(scan, satellite.elements, satellite.ephemeris.model());
  try {
    return findPassAhead(lookAtOf(satellite.ephemeris), now, scan);
  } catch (const std::exception&) {
    // OrbitFailure of a meaningless set: the screens say so where they
    // compute the position; no pass is shown.
    return std::nullopt;
  }
}

}  // namespace

PassGlance glanceAtPass(PassWatch& watch, const LoadedSatellite& satellite, const StationSettings& settings,
                        UtcInstant now) {
  PassGlance glance;
  const bool same = watchesThis(watch, satellite, settings);
  // The LOS of the pass in hand is due before it is replaced by the next.
  if (same && watch.ahead) glance.cue = takeCue(watch.cues, *watch.ahead, now);

  const bool stale = !same || (watch.ahead ? passAheadIsStale(*watch.ahead, now)
                                           : now.unixMillis - watch.lookedAt.unixMillis >= kRetryMillis ||
                                                 now < watch.lookedAt);
  if (stale) {
    std::optional<PassAhead> found = lookAhead(satellite, now);
    glance.newPass = !watch.ahead || !found || !sameFinding(*watch.ahead, *found);
    if (!same) {
      watch.line1 = satellite.line1;
      watch.line2 = satellite.line2;
      watch.sun = satellite.sun;
      watch.station = stationPosition(settings);
      watch.model = satellite.ephemeris.model();
      watch.cues = CueState{};
    }
    watch.looked = true;
    watch.lookedAt = now;
    watch.ahead = std::move(found);
  }
  if (!watch.ahead) return glance;
  glance.countdown = countdownAt(*watch.ahead, now);
  if (!glance.cue) glance.cue = takeCue(watch.cues, *watch.ahead, now);
  return glance;
}

std::optional<UtcInstant> nextGlanceAt(const PassWatch& watch) {
  if (!watch.looked) return std::nullopt;
  if (!watch.ahead) return plusMillis(watch.lookedAt, kRetryMillis);
  return nextCueOrLookAt(watch.cues, *watch.ahead);
}

}  // namespace ky
