// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/orbit_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ky {

double classicReachLeavesDays(const OrbitModel& m, double fromDays, double nearestKm, double farthestKm) {
  const double a = m.semiMajorAxisKm, e = m.eccentricity, drag = m.dragCoefficientPerDay;
  // About 2.7 km for a circular orbit of 7000 km.
  const double spare = 2.0 + 1e-4 * std::fabs(a) * (1.0 + std::fabs(e));
  const double perigeeKm = a * (1.0 - e), apogeeKm = a * (1.0 + e);
  // The same factor as KD in the evaluation, 1 + 4 x (drag x T / 2).
  const auto scale = [drag](double days) { return 1.0 + 2.0 * drag * days; };
  const double lowest = nearestKm + spare, highest = farthestKm - spare;
  // The negated comparison also catches NaN.
  if (!(perigeeKm > 0) || !std::isfinite(apogeeKm) || !std::isfinite(drag)) return fromDays;
  if (!(perigeeKm * scale(fromDays) > lowest) || !(apogeeKm * scale(fromDays) < highest)) return fromDays;
  // Shrinking axes can only bring perigee too low: perigee 7000, lowest 6500 and drag -0.001 give
  // (6500 / 7000 - 1) / -0.002, about 35.7 days.
  if (drag < 0) return std::max(fromDays, (lowest / perigeeKm - 1.0) / (2.0 * drag));
  if (drag > 0) return std::max(fromDays, (highest / apogeeKm - 1.0) / (2.0 * drag));
  return std::numeric_limits<double>::infinity();
}

}  // namespace ky
