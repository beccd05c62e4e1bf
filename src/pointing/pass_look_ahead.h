#pragma once
#include <cstdint>
#include <functional>

#include "ephemeris/ephemeris.h"
#include "orbit/look_angles.h"
#include "orbit/utc_instant.h"
#include "pointing/sky_sample.h"

namespace ky {

// The satellite's position at an instant, by the orbit model in use.
using LookAnglesAt = std::function<LookAngles(UtcInstant)>;

// The samples of the pass in progress at the instant given (from it to
// LOS), or of the next pass (AOS to LOS); none when no pass begins within
// the look-ahead's search span.
using PassLookAhead = std::function<PassSamples(UtcInstant from)>;

inline constexpr std::int64_t kPassSearchSpanMillis = 24 * 3600 * kMillisPerSecond;

// Finds the pass by stepping the model 30 s at a time, the horizon
// crossings to the second, and samples it every 5 s (more sparsely for a pass
// longer than an hour, so a high orbit's day-long pass stays a few hundred
// samples). A satellite that does not set within the span gives a pass that
// ends there. A model that fails (OrbitFailure) somewhere ahead gives no
// pass: what fails ahead says nothing of the position now.
PassSamples samplePassAhead(const LookAnglesAt& lookAt, UtcInstant from,
                            std::int64_t searchSpanMillis = kPassSearchSpanMillis);

PassLookAhead lookAheadBySteps(LookAnglesAt lookAt,
                               std::int64_t searchSpanMillis = kPassSearchSpanMillis);

// The look-ahead of the orbit model in use for the satellite (the sun's own,
// or the classic model or SGP4 as chosen); a set SGP4 refuses, or one that
// fails ahead, gives no pass.
PassLookAhead lookAheadOf(const Ephemeris& ephemeris, std::int64_t searchSpanMillis = kPassSearchSpanMillis);

}  // namespace ky
