// SPDX-License-Identifier: GPL-3.0-or-later
// The F4 page's transmitter data: the file (value 24) and the transmitter
// chosen for the satellite named.
#include <gtest/gtest.h>

#include "format/field_room.h"
#include "platform/code_page.h"
#include "platform/headless.h"
#include "screens/data_settings.h"
#include "station/settings_table.h"
#include "support/screen_text.h"
#include "support/transmitter_fixture.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"

namespace ky {
namespace {

struct DataPage {
  WorkingFolder folder;
  Headless h;
  StationSettings settings = defaultSettings();
  SatelliteMemories memories;
  TransmitterCatalogue catalogue;

  DataPage() {
    folder.put("rs44.tle", renumberedFixtureSatellite("RS-44", 44909));
    folder.put(kDefaultTransmittersFile, transmitterFixtureText());
    settings.elementFileName = "rs44.tle";
    settings.satelliteName = "RS-44";
  }
  std::optional<Screen> type(std::string_view keys) {
    h.host.pushText(keys);
    h.host.pushKey(KeyCode{kEsc});
    Platform platform = h.platform();
    return untilKeysEnd([&] { return runDataSettings(platform, settings, memories, catalogue); });
  }
  std::string at(int row) const { return textAt(h.screen, row, 45, 36); }
};

TEST(DataSettingsTransmitter, TheChosenTransmitterAndTheFileAreShown) {
  DataPage p;
  ASSERT_EQ(p.type(""), Screen::Main);
  EXPECT_EQ(p.at(kTransmittersFileRow), "<f> Transmitters: transmitters.json ");
  EXPECT_EQ(p.at(kChosenTransmitterRow), fillRoom("Transmitter: none", 36));

  p.memories[44909].transmitterUuid = "Rs44LinearTransponderA";
  ASSERT_EQ(p.type(""), Screen::Main);
  EXPECT_EQ(p.at(kChosenTransmitterRow), pageCodesOf("Transmitter: Mode V/U linear transp\u00bb"));
  // Another satellite typed at "4" has its own (none here).
  p.settings.satelliteName = "SUN";
  ASSERT_EQ(p.type(""), Screen::Main);
  EXPECT_EQ(p.at(kChosenTransmitterRow), fillRoom("Transmitter: none", 36));
}

TEST(DataSettingsTransmitter, FAsksForTheFileAsForTheElementFile) {
  DataPage p;
  p.memories[44909].transmitterUuid = "Rs44LinearTransponderA";
  ASSERT_EQ(p.type("fsatnogs/all.json\r"), Screen::Main);
  EXPECT_EQ(p.settings.transmittersFile, "satnogs/all.json");
  EXPECT_EQ(p.at(kTransmittersFileRow), fillRoom("<f> Transmitters: satnogs/all.json", 36));
  // Not in that file (there is none): the uuid is named as not listed.
  EXPECT_EQ(p.at(kChosenTransmitterRow), pageCodesOf("Transmitter: Rs44LinearTransponderA\u00bb"));
  // Enter alone keeps it; the default name is the default again.
  ASSERT_EQ(p.type("f\r"), Screen::Main);
  EXPECT_EQ(p.settings.transmittersFile, "satnogs/all.json");
  ASSERT_EQ(p.type("ftransmitters.json\r"), Screen::Main);
  EXPECT_EQ(p.settings.transmittersFile, "");
}

}  // namespace
}  // namespace ky
