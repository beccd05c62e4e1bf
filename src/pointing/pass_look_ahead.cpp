#include "pointing/pass_look_ahead.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "orbit/orbit_failure.h"

namespace ky {

namespace {

// Short enough that a pass of a low orbit worth turning for is not stepped over.
constexpr std::int64_t kSearchStepMillis = 30 * kMillisPerSecond;
constexpr std::int64_t kSampleStepMillis = 5 * kMillisPerSecond;
constexpr std::int64_t kMostSamples = 720;

bool isUp(const LookAnglesAt& lookAt, UtcInstant t) { return lookAt(t).elevationDeg >= 0; }

// Narrows [a, b], whose ends lie on either side of the horizon, to a second;
// a keeps its side.
std::pair<UtcInstant, UtcInstant> narrowed(const LookAnglesAt& lookAt, UtcInstant a, UtcInstant b) {
  const bool upAtA = isUp(lookAt, a);
  while (b.unixMillis - a.unixMillis > kMillisPerSecond) {
    const UtcInstant middle = plusMillis(a, (b.unixMillis - a.unixMillis) / 2);
    (isUp(lookAt, middle) == upAtA ? a : b) = middle;
  }
  return {a, b};
}

// Where the satellite first crosses the horizon after `from`, up to `until`:
// the last instant on the side of `from` and the first on the other, a
// second apart. None when it stays on its side.
std::optional<std::pair<UtcInstant, UtcInstant>> horizonCrossing(const LookAnglesAt& lookAt,
                                                                 UtcInstant from, UtcInstant until) {
  const bool up = isUp(lookAt, from);
  for (UtcInstant t = from; t < until;) {
    const UtcInstant next = std::min(plusMillis(t, kSearchStepMillis), until);
    if (isUp(lookAt, next) != up) return narrowed(lookAt, t, next);
    t = next;
  }
  return std::nullopt;
}

SkySample sampleAt(const LookAnglesAt& lookAt, UtcInstant t) {
  const LookAngles a = lookAt(t);
  return {t, a.azimuthDeg, a.elevationDeg};
}

PassSamples samplesOfPass(const LookAnglesAt& lookAt, UtcInstant from, std::int64_t searchSpanMillis) {
  UtcInstant aos = from;
  if (!isUp(lookAt, from)) {
    const auto rise = horizonCrossing(lookAt, from, plusMillis(from, searchSpanMillis));
    if (!rise) return {};
    aos = rise->second;
  }
  const UtcInstant spanEnd = plusMillis(aos, searchSpanMillis);
  const auto set = horizonCrossing(lookAt, aos, spanEnd);
  const UtcInstant los = set ? set->first : spanEnd;

  const std::int64_t lengthMillis = los.unixMillis - aos.unixMillis;
  const std::int64_t step = std::max(kSampleStepMillis, lengthMillis / kMostSamples + 1);
  PassSamples samples;
  for (UtcInstant t = aos; t < los; t = plusMillis(t, step)) samples.push_back(sampleAt(lookAt, t));
  samples.push_back(sampleAt(lookAt, los));
  return samples;
}

}  // namespace

PassSamples samplePassAhead(const LookAnglesAt& lookAt, UtcInstant from,
                            std::int64_t searchSpanMillis) {
  try {
    return samplesOfPass(lookAt, from, searchSpanMillis);
  } catch (const OrbitFailure&) {
    return {};
  }
}

PassLookAhead lookAheadBySteps(LookAnglesAt lookAt, std::int64_t searchSpanMillis) {
  return [lookAt = std::move(lookAt), searchSpanMillis](UtcInstant from) {
    return samplePassAhead(lookAt, from, searchSpanMillis);
  };
}

PassLookAhead lookAheadOf(const Ephemeris& ephemeris, std::int64_t searchSpanMillis) {
  return lookAheadBySteps(lookAtOf(ephemeris, 0, 0), searchSpanMillis);
}

}  // namespace ky
