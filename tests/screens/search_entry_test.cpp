// SPDX-License-Identifier: GPL-3.0-or-later
// The search as the program reaches it: F6 on the main screen, "@" (or F6)
// in tracking, which hands over its last clock reading.
#include <gtest/gtest.h>

#include "search_fixture.h"
#include "shell/dispatcher.h"
#include "shell/main_cycle.h"
#include "tracking/tracking_mode.h"
#include "shell/page_parts.h"

namespace ky {
namespace {

TEST_F(SearchScreen, F6OnTheMainScreenSearchesAndTheFinalKeyIsUsedUp) {
  load();
  startAt({2026, 6, 21, 20, 50, 0});
  headless.host.pushKey(extendedKey(scan::F6));
  ASSERT_EQ(enterMainScreen(program), Screen::PassSearch);
  answerFinishWith(extendedKey(scan::F7));  // would end the program if it reached the main screen
  EXPECT_EQ(runScreen(program, Screen::PassSearch), Screen::Main);
  EXPECT_EQ(reportRow(22), "AOS       0 h 10 min   188.3     2.1");
  EXPECT_EQ(headless.host.pollKey(), "");
}

TEST_F(SearchScreen, SearchFromTrackingStartsAtTrackingsLastClockReading) {
  load();
  headless.clock.set({2026, 6, 21, 22, 41, 30});  // up and sinking
  headless.host.pushKey("@");
  ASSERT_EQ(runTracking(trackingParts(program)), Screen::PassSearch);
  headless.clock.set({2026, 6, 21, 22, 43, 5});
  answerFinishWith("x");
  EXPECT_EQ(runScreen(program, Screen::PassSearch), Screen::Main);
  EXPECT_EQ(reportRow(22), "Now       0 h  0 min    79.3    30.5");
  EXPECT_EQ(row(3).substr(44, 16), "At UTC: 22:43   ");
  // Tracking wrote the port; the search added nothing after it.
  const std::size_t trackingWrites = headless.port.events().size();
  headless.port.clear();
  answerFinishWith("x");
  runScreen(program, Screen::PassSearch);
  EXPECT_GT(trackingWrites, 0u);
  EXPECT_TRUE(headless.port.events().empty());
}

}  // namespace
}  // namespace ky
