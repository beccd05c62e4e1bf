// SPDX-License-Identifier: GPL-3.0-or-later
#include "passes/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orbit/instant_look_angles.h"
#include "orbit/orbit_model.h"
#include "calendar/unix_seconds.h"
#include "station/element_sets.h"

namespace ky {
namespace {

// Computes schedules for the element sets of a test file and checks the rows against passes
// searched for one satellite at a time. passSets loads the sets, and indexOf turns a name into the
// list index that each row carries as its satellite. The first test covers row order, a failing
// set, the in-progress mark and the thread count; the second covers the progress counter and the
// cancel flag. Both use the same station and start instant.
const StationPosition kMunich{48.0f, 11.0f, 500};

std::vector<NamedElementSet> passSets() {
  // EXPECT is used because gtest's ASSERT macros need a void function. An unreadable file gives an
  // empty list, which the first test's size check then stops on.
  const auto sets = readElementSets(std::string(KY_TEST_DATA) + "/passes/pass_sets.tle");
  EXPECT_TRUE(sets);
  return sets.value_or(std::vector<NamedElementSet>{});
}

// An unknown name is recorded as a failure but still returns 0, so the caller goes on with index
// 0.
std::size_t indexOf(const std::vector<NamedElementSet>& sets, const std::string& name) {
  for (std::size_t i = 0; i < sets.size(); ++i)
    if (sets[i].name == name) return i;
  ADD_FAILURE() << name;
  return 0;
}

TEST(Schedule, EverySetsPassesByAosWithThePassInProgressMarked) {
  std::vector<NamedElementSet> sets = passSets();
  ASSERT_EQ(sets.size(), 8u);
  // A set the model cannot compute is listed as failed; the others go on.
  NamedElementSet broken = sets[0];
  broken.name = "BROKEN";
  broken.elements.meanMotionRevPerDay = 0;
  // The set goes in at index 3, so later sets move up by one. Every index below refers to this
  // list of nine, not to the file's order.
  sets.insert(sets.begin() + 3, broken);

  ScheduleRequest request;
  request.start = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 12, 0, 0}));
  request.hours = 24;
  request.minElevationDeg = 5;
  // The thread count stays at its default here; the run with one thread at the end is compared
  // with this result.
  const Schedule schedule = computeSchedule(sets, classicModelFor(kMunich), request);

  ASSERT_EQ(schedule.failures.size(), 1u);
  EXPECT_EQ(schedule.failures[0].satellite, 3u);
  EXPECT_NE(schedule.failures[0].reason, "");

  EXPECT_TRUE(std::is_sorted(schedule.rows.begin(), schedule.rows.end(),
                             [](const ScheduleRow& a, const ScheduleRow& b) { return a.pass.aos.at < b.pass.aos.at; }));
  // Each satellite's rows are its passes as the finder gives them alone.
  const UtcInstant end = plusMillis(request.start, 24 * 3'600'000LL);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (i == 3) continue;
    const OrbitModel model = computeOrbitModel(kMunich, sets[i].elements);
    PassSearchSpan span;
    span.from = request.start;
    span.to = end;
    span.minElevationDeg = 5;
    // Start, end, minimum elevation and step have to match what the schedule uses, because the
    // times are compared for equality and not within a tolerance.
    span.stepMillis = passStepMillisFor(sets[i].elements);
    const std::vector<FoundPass> alone =
        findPasses([&](UtcInstant at) { return classicLookAnglesAt(model, at); }, span);
    // Picking rows in schedule order keeps them sorted by AOS, so row k pairs with pass k of the
    // satellite's own search.
    std::vector<const ScheduleRow*> rows;
    for (const ScheduleRow& row : schedule.rows)
      if (row.satellite == i) rows.push_back(&row);
    ASSERT_EQ(rows.size(), alone.size()) << sets[i].name;
    for (std::size_t k = 0; k < alone.size(); ++k) {
      EXPECT_EQ(rows[k]->pass.aos.at, alone[k].aos.at) << sets[i].name;
      EXPECT_EQ(rows[k]->pass.los.at, alone[k].los.at) << sets[i].name;
      // A satellite that is always up counts as in progress whatever inProgressAt says about its
      // pass.
      EXPECT_EQ(rows[k]->inProgress, isAlwaysUp(alone[k]) || inProgressAt(alone[k], request.start));
    }
  }
  // The geostationary one high over Munich is one row, always up and in
  // progress; the one over America never rises; the low ones pass often.
  const std::size_t qo = indexOf(sets, "KYSAT-QO"), goes = indexOf(sets, "KYSAT-GOES");
  const std::size_t leo = indexOf(sets, "KYSAT-LEO");
  const auto rowsOf = [&](std::size_t satellite) {
    return std::count_if(schedule.rows.begin(), schedule.rows.end(),
                         [&](const ScheduleRow& row) { return row.satellite == satellite; });
  };
  EXPECT_EQ(rowsOf(qo), 1);
  EXPECT_EQ(rowsOf(goes), 0);
  EXPECT_GE(rowsOf(leo), 3);
  for (const ScheduleRow& row : schedule.rows) {
    if (row.satellite == qo) {
      EXPECT_TRUE(isAlwaysUp(row.pass));
      EXPECT_TRUE(row.inProgress);
    }
  }
  // At least one satellite that does rise or set is in mid-pass at the start, so the mark is also
  // tested away from the always-up case.
  EXPECT_GE(std::count_if(schedule.rows.begin(), schedule.rows.end(),
                          [](const ScheduleRow& row) { return row.inProgress && !isAlwaysUp(row.pass); }),
            1);

  // One thread or several: the same schedule.
  request.threads = 1;
  const Schedule single = computeSchedule(sets, classicModelFor(kMunich), request);
  ASSERT_EQ(single.rows.size(), schedule.rows.size());
  for (std::size_t k = 0; k < single.rows.size(); ++k) {
    EXPECT_EQ(single.rows[k].satellite, schedule.rows[k].satellite);
    EXPECT_EQ(single.rows[k].pass.culmination.at, schedule.rows[k].pass.culmination.at);
  }
}

TEST(Schedule, ProgressCountsTheSetsAndACancelStopsIt) {
  std::vector<NamedElementSet> sets;
  // Eight copies of the file's sets make a longer list, 64 for a file of eight.
  for (int copy = 0; copy < 8; ++copy)
    for (const NamedElementSet& set : passSets()) sets.push_back(set);
  ScheduleRequest request;
  request.start = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 12, 0, 0}));
  ScheduleProgress progress;
  const Schedule done = computeSchedule(sets, classicModelFor(kMunich), request, &progress);
  EXPECT_EQ(progress.setsDone.load(), sets.size());
  EXPECT_FALSE(done.rows.empty());

  ScheduleProgress cancelled;
  // The flag is set before the call, so the result does not depend on timing: no set is counted
  // and no row comes back.
  cancelled.cancel = true;
  const Schedule none = computeSchedule(sets, classicModelFor(kMunich), request, &cancelled);
  EXPECT_EQ(cancelled.setsDone.load(), 0u);
  EXPECT_TRUE(none.rows.empty());
}

}  // namespace
}  // namespace ky
