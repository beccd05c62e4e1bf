// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "ephemeris/model_choice.h"
#include "orbit/station_position.h"
#include "orbit/utc_instant.h"
#include "passes/pass_ahead.h"
#include "state/loaded_satellite.h"
#include "station/station_settings.h"

namespace ky {

// The pass ahead of the satellite in force, kept for the run: found once
// and looked for again only when the satellite, its elements, the station
// or the model change, when the pass has set, or when the clock has moved
// (passAheadIsStale). The main screen and tracking look at it second by
// second.
struct PassWatch {
  // What the pass ahead was found for.
  std::string line1, line2;
  bool sun = false;
  StationPosition station;
  ModelChoice model = ModelChoice::Classic;
  // None before the first look, and while the model gives no position (a
  // set SGP4 refuses, a meaningless one the classic model fails on).
  std::optional<PassAhead> ahead;
  bool looked = false;
  UtcInstant lookedAt;  // when the model last failed
  CueState cues;
};

// What the screens show and sound at one look.
struct PassGlance {
  std::optional<Countdown> countdown;  // none: the model gives no pass
  std::optional<PassCue> cue;          // a tone due now
  bool newPass = false;                // the pass ahead is another one than at the look before
};

// Looks at the pass ahead of `satellite` at `now`, finding it anew when
// needed (a search of up to ten days ahead, a few milliseconds).
PassGlance glanceAtPass(PassWatch& watch, const LoadedSatellite& satellite, const StationSettings& settings,
                        UtcInstant now);

// The whole second from which glanceAtPass next has something to do for the
// watch as it stands: a tone due, or the pass ahead to be looked for anew
// (or the model tried again). None before the first look.
std::optional<UtcInstant> nextGlanceAt(const PassWatch& watch);

}  // namespace ky
