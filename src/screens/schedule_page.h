// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "passes/schedule.h"
#include "platform/platform.h"
#include "state/screen.h"
#include "station/station_settings.h"

namespace ky {

// What the schedule works on: the settings (the favourites, and the
// satellite chosen) and the run's minimum elevation and span, all of which
// it may change.
struct ScheduleParts {
  Platform& platform;
  StationSettings& settings;
  double& scheduleMinElevationDeg;
  double& scheduleHours;
};

// The pass schedule (F2): the passes of the next hours from the clock (24 at
// first), of every set of the element file or, when the settings hold
// favourites, of those, above the run's minimum elevation, sorted by AOS,
// each with the time to its AOS (kept up to date minute by minute) and a
// mark for a set older than two weeks. The list is computed on a thread of
// its own under a progress line, and the keys are answered meanwhile. The
// arrows, PgUp/PgDn, Home and End move through it; "/" starts a search in
// which every typed character (capitals too) is search text, the choice
// jumping to the first row whose satellite's name or catalogue number begins
// with it, until Enter or Esc. Enter makes the satellite chosen the one in
// force, as F4 "4" does, and returns Screen::Main, from where F5 tracks it.
// Esc or F7 returns Screen::Main without a change, at once also while the
// list is computed. "e" asks for the minimum elevation, "h" for the hours
// (1 to 240), "f" for the favourites (names or catalogue numbers between
// commas; "-" lists the whole file again); a changed value computes the
// list again.
Screen runSchedule(ScheduleParts parts);
// The same with the passes found by `modelFor`.
Screen runSchedule(ScheduleParts parts, const ModelFor& modelFor);

}  // namespace ky
