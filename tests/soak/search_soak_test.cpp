// A next-pass search for a satellite that never rises over the station: an
// equatorial low orbit seen from 75 degrees north. Thirty simulated days of
// one-minute steps find nothing, and Esc at the end still leaves at once.
#include <gtest/gtest.h>

#include <string>

#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "platform/headless.h"
#include "platform/key_codes.h"
#include "screens/pass_search.h"
#include "shell/dispatcher.h"
#include "state/program.h"
#include "soak_support.h"

namespace ky {
namespace {

constexpr long kSteps = 30L * 1440;  // one poll per one-minute step

TEST(SearchSoak, ThirtyDaysForASatelliteThatNeverRisesEndAtEsc) {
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
  ASSERT_LT(computeLookAngles(computeOrbitModel(stationPosition(program.settings), program.satellite.value().elements), program.clockNow, 0, 0, 0).elevationDeg, 0)
      << "the fixture must start below the horizon";
  h.port.clear();

  long polls = 0;
  const int presentsBefore = h.host.presentCount();
  RunTimer timer;
  h.host.onPoll = [&] {
    ++polls;
    if (polls == 60) memory.takeBaseline();
    if (polls > 60 && polls % 1440 == 0) memory.sample();
    if (polls == kSteps) h.host.pushKey(KeyCode(1, kEsc));
  };

  EXPECT_EQ(runScreen(program, Screen::PassSearch), Screen::Main);
  const double seconds = timer.seconds();
  memory.finish();
  recordFigures("30 days of search", memory, seconds);

  EXPECT_EQ(polls, kSteps) << "Esc must end the search at the poll that reads it";
  // Report lines stay where they are printed until the next screen.
  for (int row = 22; row <= 26; ++row)
    EXPECT_EQ(h.screen.rowText(row).substr(21, 36), std::string(36, ' '))
        << "a report line for a satellite that never rises, row " << row;
  EXPECT_NE(h.screen.rowText(29).find("Doing predict calculation"), std::string::npos);
  EXPECT_EQ(h.screen.rowText(20).find("Next pass"), std::string::npos);
  EXPECT_EQ(h.host.presentCount(), presentsBefore) << "the search presented frames per step";
  EXPECT_TRUE(h.port.events().empty()) << "the search wrote to the port";
  if (kResidentMemoryTellsGrowth) {
    EXPECT_LE(memory.rise(), kMegabyte);
  }
}

}  // namespace
}  // namespace ky
