// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orbit/named_element_set.h"
#include "orbit/station_position.h"
#include "passes/pass_finder.h"

namespace ky {

// The passes of many satellites over the next hours, sorted by AOS: what the
// schedule page and `ky_pz-predict schedule` show.

// The evaluation of one satellite as seen from the station. Called on the
// schedule's worker threads, so it must be safe to call from several at
// once; what it returns is used by one thread. Throws (an OrbitFailure) when
// the set is meaningless: the schedule then lists the set as failed.
using ModelFor = std::function<LookAt(const NamedElementSet&)>;

// The model `choice` of the station for every set; the sun keeps its own
// classic model whatever the choice. A set SGP4 refuses throws OrbitFailure
// with the reason, as does an evaluation that fails.
ModelFor modelFor(ModelChoice choice, const StationPosition& station);

// The classic model of the station.
ModelFor classicModelFor(const StationPosition& station);

struct ScheduleRequest {
  UtcInstant start;
  double hours = 24;
  double minElevationDeg = 0;
  unsigned threads = 0;  // 0: one per processor, at most 8
  // The choice the ModelFor was made with: each set's scan is fitted to the
  // model that computes it (fitScanToModel).
  ModelChoice model = ModelChoice::Classic;
};

struct ScheduleRow {
  std::size_t satellite = 0;  // index into the satellites given
  FoundPass pass;
  bool inProgress = false;    // up at the start (always-up satellites too)
  // Instead of a pass: where the satellite's orbit ends (its decay, say),
  // after its passes before it. `pass` is then empty.
  std::optional<OrbitEnd> orbitEnd;
};

// When a row happens: its pass's AOS, or the end of the orbit.
inline UtcInstant rowInstant(const ScheduleRow& row) { return row.orbitEnd ? row.orbitEnd->at : row.pass.aos.at; }

struct ScheduleFailure {
  std::size_t satellite = 0;
  std::string reason;
};

struct Schedule {
  std::vector<ScheduleRow> rows;  // by AOS (or end), then by satellite
  std::vector<ScheduleFailure> failures;  // by satellite
};

// Shared with a caller on another thread: the sets done so far (for a
// progress line), and a request to stop (the schedule is then incomplete).
struct ScheduleProgress {
  std::atomic<std::size_t> setsDone{0};
  std::atomic<bool> cancel{false};
};

// The passes of every satellite that are up at some time in
// [start, start + hours): the pass in progress at the start (with its AOS
// before it), and each one whose AOS lies in the span (with its LOS, even
// after the span). A satellite that never sets is one row whose pass has
// neither AOS nor LOS. A satellite whose orbit ends (findPassesBeforeEnd)
// before the end of the span, or during a pass, has its passes before that
// and one row for the end.
Schedule computeSchedule(const std::vector<NamedElementSet>& satellites, const ModelFor& lookAtFor,
                         const ScheduleRequest& request, ScheduleProgress* progress = nullptr);

}  // namespace ky
