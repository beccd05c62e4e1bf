// SPDX-License-Identifier: GPL-3.0-or-later
// A next-pass search for a satellite that never rises over the station: an
// equatorial low orbit seen from 75 degrees north. The ten days of one-minute
// steps of the search's span find nothing, memory stays flat, and the search
// says so and waits for a key.
#include <gtest/gtest.h>

#include <string>

#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "passes/pass_step.h"
#include "platform/headless.h"
#include "platform/key_codes.h"
#include "screens/pass_search.h"
#include "shell/dispatcher.h"
#include "state/program.h"
#include "soak_support.h"

namespace ky {
namespace {

constexpr long kSteps = kSearchSpanSteps;  // one poll per one-minute step, but the last

TEST(SearchSoak, TenDaysForASatelliteThatNeverRisesEndWithNoPass) {
  MemoryWatch memory;
  Headless h;
  Program program{h.platform()};
  program.settings = soakStation();
  program.settings.satelliteName = "KYSAT-EQ";
  program.settings.latitudeDeg = 75;
  h.clock.set({2026, 6, 21, 10, 0, 0});

  // Tracking first, for one pass: it gives the search its clockNow.
  h.host.pushKey(extendedKey(scan::F5));
  ASSERT_EQ(runScreen(program, Screen::Main), Screen::Tracking);
  h.host.pushKey(extendedKey(scan::F6));
  ASSERT_EQ(runScreen(program, Screen::Tracking), Screen::PassSearch);
  ASSERT_LT(computeLookAngles(computeOrbitModel(stationPosition(program.settings), program.satellite.value().elements),
                              *program.clockNow, 0)
                .elevationDeg,
            0)
      << "the fixture must start below the horizon";
  h.port.clear();

  long polls = 0;
  const int presentsBefore = h.host.presentCount();
  RunTimer timer;
  h.host.onPoll = [&] {
    ++polls;
    if (polls == 60) memory.takeBaseline();
    if (polls > 60 && polls % 1440 == 0) memory.sample();
    if (polls == kSteps + 1) h.host.pushKey(KeyCode(1, kEsc));  // the final wait
  };

  EXPECT_EQ(runScreen(program, Screen::PassSearch), Screen::Main);
  const double seconds = timer.seconds();
  memory.finish();
  recordFigures("10 days of search", memory, seconds);

  EXPECT_EQ(polls, kSteps + 1) << "the search must end at its span";
  EXPECT_EQ(h.screen.rowText(22).substr(21, 36), "No pass within 10 days              ");
  for (int row = 23; row <= 26; ++row)
    EXPECT_EQ(h.screen.rowText(row).substr(21, 36), std::string(36, ' '))
        << "a report line for a satellite that never rises, row " << row;
  EXPECT_NE(h.screen.rowText(29).find("Predict calculations made"), std::string::npos);
  EXPECT_EQ(h.host.presentCount(), presentsBefore + 1) << "the search presented frames per step";
  EXPECT_TRUE(h.port.events().empty()) << "the search wrote to the port";
  if (kResidentMemoryTellsGrowth) {
    EXPECT_LE(memory.rise(), kMegabyte);
  }
}

}  // namespace
}  // namespace ky
