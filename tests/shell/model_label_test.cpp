// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen names the orbit model in use over the time of day, and
// says at once when SGP4 refuses the selected set.
#include <gtest/gtest.h>

#include <string>

#include "format/field_room.h"
#include "platform/headless.h"
#include "shell/main_cycle.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"
#include "text/main_panels.h"

namespace ky {
namespace {

TEST(MainScreenModel, TheLabelNamesTheModelAndARefusalIsSaid) {
  const std::string modelSets = std::string(KY_TEST_DATA) + "/ephemeris/model_sets.tle";
  const struct {
    const char* setting;
    const char* satellite;
    std::string file;
    const char* label;
    const char* status;
  } cases[] = {
      {"", "KYSAT-1", "", "Model: classic", ""},
      {"SGP4", "KYSAT-1", "", "Model: SGP4", ""},
      {"SGP4", "SUN", "", "Model: classic", ""},
      {"", "KYSAT-BADSUM", modelSets, "Model: classic", ""},  // the classic reader takes it
      {"SGP4", "KYSAT-BADSUM", modelSets, "Model: SGP4", "  SGP4: line 1 checksum is 0, its columns add up to 7"},
      {"SGP4", "KYSAT-STILL", modelSets, "Model: SGP4", "  SGP4: the element set's mean motion is not above 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + c.satellite);
    Headless h;
    Program program{h.platform()};
    program.settings = trackingStation(c.satellite);
    if (!c.file.empty()) program.settings.elementFileName = c.file;
    program.settings.orbitModel = c.setting;
    h.clock.set({2026, 6, 21, 10, 0, 0});
    h.host.pushKey(extendedKey(scan::F7));
    EXPECT_EQ(enterMainScreen(program), Screen::Exit);
    EXPECT_EQ(textAt(h.screen, kModelLabelRow, kModelLabelColumn, 14), fillRoom(c.label, 14));
    EXPECT_EQ(textAt(h.screen, 29, 3, 75), fillRoom(c.status, 75));
    // The line above the date, the satellite panel and the station block
    // are as they were.
    EXPECT_EQ(textAt(h.screen, 3, 26, 10), "2026-06-21");
    EXPECT_EQ(textAt(h.screen, 2, 66, 9), "SAT info:");
  }
}

}  // namespace
}  // namespace ky
