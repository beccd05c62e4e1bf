// SPDX-License-Identifier: GPL-3.0-or-later
// The minute steps of the search against horizon crossings found second by
// second with the same engine: every AOS is the first whole minute after a
// rise, every LOS the first whole minute after a set.
#include <gtest/gtest.h>

#include <vector>

#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "passes/pass_step.h"
#include "station/element_reader.h"
#include "support/search_station.h"

namespace ky {
namespace {

struct Crossing {
  bool rise;
  long long second;  // first second at or after the crossing with the new sign
};

TEST(PassSearchCrossCheck, AosAndLosMinutesMatchSecondBySecondCrossings) {
  const StationSettings settings = searchStation("leo.tle", "KYSAT-LEO");
  ElementSet elements;
  ASSERT_EQ(loadElementSet(settings, elements), LoadResult::Loaded);
  const OrbitModel model = computeOrbitModel(stationPosition(settings), elements);
  const DayNumber start = dayNumberOf({2026, 6, 21, 20, 50, 0});

  // Minute steps: twelve report lines, the AOS and LOS among them.
  std::vector<Crossing> fromSearch;
  SearchState state;
  startSearch(state);
  long long step = 0;
  for (; step < 3000; ++step) {
    const LookAngles angles = computeLookAngles(model, start, state.offsetDays);
    const StepOutcome outcome = searchStep(state, angles, 12);
    for (const ReportLine& line : outcome.lines)
      if (line.event != PassEvent::MaxEl) fromSearch.push_back({line.event == PassEvent::Aos, step});
    if (outcome.finished) break;
    advanceSearch(state);
  }
  ASSERT_GE(fromSearch.size(), 7u);

  // Second by second over the same span, each offset formed directly.
  std::vector<Crossing> fromSeconds;
  bool up = computeLookAngles(model, start, 0).elevationDeg > 0;
  for (long long second = 1; second <= step * 60; ++second) {
    const float offsetDays = float(double(second) / 86400.0);
    const bool nowUp = computeLookAngles(model, start, offsetDays).elevationDeg > 0;
    if (nowUp != up) fromSeconds.push_back({nowUp, second});
    up = nowUp;
  }

  ASSERT_EQ(fromSeconds.size(), fromSearch.size());
  for (std::size_t i = 0; i < fromSearch.size(); ++i) {
    EXPECT_EQ(fromSearch[i].rise, fromSeconds[i].rise) << i;
    const long long minuteSecond = fromSearch[i].second * 60;
    // The minute step sees the crossing at the first whole minute after it;
    // two seconds allow for the float sum of the minute steps.
    EXPECT_GE(minuteSecond, fromSeconds[i].second - 2) << "crossing " << i;
    EXPECT_LT(minuteSecond, fromSeconds[i].second + 60 + 2) << "crossing " << i;
  }
}

}  // namespace
}  // namespace ky
