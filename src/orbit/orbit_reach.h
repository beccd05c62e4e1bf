// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "orbit/orbit_model.h"

namespace ky {

// The first time from `fromDays` on (days since the epoch) at which the
// classic model's ellipse may come nearer than `nearestKm` to the Earth's
// centre or reach farther than `farthestKm`, with a little to spare for its
// 32-bit arithmetic; infinity when it never does. Its shape stays and its
// axes scale with time by the drag term (by 1 + 2 x drag x T), so this is
// exact: a search for the time a set fails looks closely from there on.
double classicReachLeavesDays(const OrbitModel& model, double fromDays, double nearestKm, double farthestKm);

}  // namespace ky
