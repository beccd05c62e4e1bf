// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/pass_look_ahead.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "orbit/orbit_failure.h"

namespace ky {

namespace {

constexpr std::int64_t kSampleStepMillis = 5 * kMillisPerSecond;
constexpr std::int64_t kMostSamples = 720;

SkySample sampleAt(const LookAt& lookAt, UtcInstant t) {
  const LookAngles a = lookAt(t);
  return {t, a.azimuthDeg, a.elevationDeg};
}

PassSamples samplesOfPass(const LookAt& lookAt, UtcInstant from, const PassSearchSpan& scan,
                          std::int64_t searchSpanMillis) {
  PassSearchSpan span = scan;
  span.from = from;
  span.to = plusMillis(from, searchSpanMillis);
  span.minElevationDeg = 0;
  // A pass in progress is sampled from `from` on, so its AOS is not looked
  // for; one that never sets ends a step past the span.
  span.edgeLimitMillis = 0;
  span.maxPasses = 1;
  // The passes before the orbit ends: a decaying satellite's last ones too.
  const std::vector<FoundPass> found = findPassesBeforeEnd(lookAt, span).passes;
  if (found.empty()) return {};
  const FoundPass& pass = found.front();
  const UtcInstant first = std::max(pass.aos.at, from);
  // LOS is the first instant at or below the horizon: the last one above
  // ends the samples.
  const UtcInstant last = pass.losFound ? plusMillis(pass.los.at, -1) : pass.los.at;
  if (last < first) return {};

  const std::int64_t lengthMillis = last.unixMillis - first.unixMillis;
  const std::int64_t step = std::max(kSampleStepMillis, lengthMillis / kMostSamples + 1);
  PassSamples samples;
  for (UtcInstant t = first; t < last; t = plusMillis(t, step)) samples.push_back(sampleAt(lookAt, t));
  samples.push_back(sampleAt(lookAt, last));
  return samples;
}

}  // namespace

PassSamples samplePassAhead(const LookAt& lookAt, UtcInstant from, const PassSearchSpan& scan,
                            std::int64_t searchSpanMillis) {
  try {
    return samplesOfPass(lookAt, from, scan, searchSpanMillis);
  } catch (const OrbitFailure&) {
    return {};
  }
}

PassLookAhead lookAheadOf(const Ephemeris& ephemeris, const ElementSet& elements, std::int64_t searchSpanMillis) {
  PassSearchSpan scan;
  fitScanToSatellite(scan, elements, ephemeris.model());
  return [lookAt = lookAtOf(ephemeris), scan, searchSpanMillis](UtcInstant from) {
    return samplePassAhead(lookAt, from, scan, searchSpanMillis);
  };
}

}  // namespace ky
