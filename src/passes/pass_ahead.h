// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pass the operator waits for or follows, at a glance: the one up now,
// or else the next one, found by the exact pass finder over the next ten
// days; the time to its AOS or LOS; and the moments its tones are due.
#include <cstdint>
#include <optional>
#include <vector>

#include "passes/pass_finder.h"

namespace ky {

// How far ahead the next pass is looked for, as ky_pz-predict passes looks.
inline constexpr std::int64_t kPassAheadSpanMillis = 10 * kMillisPerDay;

struct PassAhead {
  enum class Kind {
    Pass,      // `pass` is up now or comes within the span
    AlwaysUp,  // up now and not setting within the span (a geostationary satellite in view)
    NoPass,    // not up now and not rising within the span
  };
  Kind kind = Kind::NoPass;
  FoundPass pass;  // Kind::Pass; for a pass in progress its AOS lies before `from`
  UtcInstant from;  // when it was looked for
  // Kind::Pass with its LOS found: the sky track from AOS to the last
  // instant above the horizon, every 10 s (more sparsely for a pass over an
  // hour, at most kMostTrackSamples), the last one at its end.
  std::vector<PassPoint> track;
};

inline constexpr std::size_t kMostTrackSamples = 361;

// The pass up at `from` or the next one, by the finder with `scan`'s step,
// fine look and jitter over kPassAheadSpanMillis, above the horizon, before
// the end of the orbit (findPassesBeforeEnd): none once the satellite has
// come down. What `lookAt` throws while the pass's track is sampled passes
// through.
PassAhead findPassAhead(const LookAt& lookAt, UtcInstant from, const PassSearchSpan& scan);

// True when `ahead` no longer tells about `now`: its pass has set, the clock
// went back before the search, or (with no pass, or one that does not set
// within the span) an hour has gone by and the span has moved on.
bool passAheadIsStale(const PassAhead& ahead, UtcInstant now);

// The figure the screens show, counted from the whole second `now`: whole
// seconds to AOS while the pass is to come ("AOS in", 0 in the second AOS
// falls in), to LOS while it is up.
struct Countdown {
  enum class Kind { AosIn, LosIn, AlwaysUp, NoPass };
  Kind kind = Kind::NoPass;
  std::int64_t seconds = 0;
};
Countdown countdownAt(const PassAhead& ahead, UtcInstant now);

// The tones of a pass: a minute before AOS, at AOS and at LOS.
enum class PassCue { BeforeAos, Aos, Los };

// Which cues the pass in hand has had, so that each sounds once.
struct CueState {
  std::optional<UtcInstant> aos;  // the pass they belong to
  bool beforeGiven = false, aosGiven = false, upSeen = false, losGiven = false;
};

// How long after AOS or LOS its cue still sounds: a screen entered a few
// seconds late still gives it, one entered in the middle of a pass does not.
inline constexpr std::int64_t kCueGraceMillis = 10'000;
inline constexpr std::int64_t kBeforeAosSeconds = 60;

// The cue due at `now` for the pass in `ahead`, marked as given; none when
// none is. BeforeAos when the countdown to AOS reads a minute or less; Aos
// at the first look after AOS; Los at the first look after the LOS of a pass
// seen up. Look with the pass ahead as it was before it is looked for anew
// after LOS, so that its LOS is not missed.
std::optional<PassCue> takeCue(CueState& cues, const PassAhead& ahead, UtcInstant now);

// The first whole second at which, looked at second by second, `ahead`
// has something new to tell: a cue of its pass not yet given comes due
// (takeCue), or it has to be looked for anew (passAheadIsStale). A page
// that shows no countdown need not look before then.
UtcInstant nextCueOrLookAt(const CueState& cues, const PassAhead& ahead);

}  // namespace ky
