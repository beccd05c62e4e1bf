// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>

#include "ephemeris/ephemeris.h"
#include "orbit/element_set.h"
#include "orbit/utc_instant.h"
#include "passes/pass_finder.h"
#include "pointing/sky_sample.h"

namespace ky {

// The samples of the pass in progress at the instant given (from it to
// LOS), or of the next pass (AOS to LOS); none when no pass begins within
// the look-ahead's search span.
using PassLookAhead = std::function<PassSamples(UtcInstant from)>;

inline constexpr std::int64_t kPassSearchSpanMillis = std::int64_t{24} * 3600 * kMillisPerSecond;

// Finds the pass with the pass finder, as every pass of the program is
// found: `scan` gives the finder's step, fine look and jitter (its span,
// minimum elevation and number of passes are the look-ahead's own: from
// `from` over searchSpanMillis, the horizon, one pass). The pass is sampled
// every 5 s from its AOS, or from `from` when the satellite is up then, to
// the last instant above the horizon (more sparsely for a pass longer than
// an hour, so that a high orbit's day-long pass stays a few hundred
// samples). A satellite that does not set within the span gives a pass that
// ends about there. A pass before the end of the orbit (a decay) is found as
// any other; none after it. A model that fails otherwise (OrbitFailure)
// where the pass is sampled gives no pass.
PassSamples samplePassAhead(const LookAt& lookAt, UtcInstant from, const PassSearchSpan& scan = {},
                            std::int64_t searchSpanMillis = kPassSearchSpanMillis);

// The look-ahead of the orbit model in use for the satellite (the sun's own,
// or the classic model or SGP4 as chosen), scanned as the satellite's orbit
// and that model need (fitScanToSatellite); a set SGP4 refuses, or one that
// fails ahead, gives no pass.
PassLookAhead lookAheadOf(const Ephemeris& ephemeris, const ElementSet& elements,
                          std::int64_t searchSpanMillis = kPassSearchSpanMillis);

}  // namespace ky
