// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/transmitter_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless.h"
#include "support/screen_text.h"
#include "support/transmitter_fixture.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"

namespace ky {
namespace {

// Drives the transmitter page through scripted keys on a headless program and checks what it
// leaves on the screen, in the satellite memories and in the working folder. A test queues its
// keys first and then calls run, because the page takes them from the headless host as it goes. A
// run ends either with the page's own answer or with nullopt once the keys are used up, and the
// last screen drawn can be read in both cases. Memories, settings and catalogue belong to the
// Page, so a second run in the same test starts from what the first one left.
const KeyCode kEnterKey{kEnter};
const KeyCode kEscKey{kEsc};
const KeyCode kDown = extendedKey(scan::Down);
// Each transmitter takes two rows, so number n, counted from 0, begins at 9 + 2n: the third one at
// row 13, written below as kFirstListRow + 4.
constexpr int kFirstListRow = 9;

struct Page {
  // Declared first, so the folder is there before the other members are built and outlives them.
  WorkingFolder folder;
  Headless h;
  StationSettings settings;
  SatelliteMemories memories;
  TransmitterCatalogue catalogue;

  Page() { folder.put(kDefaultTransmittersFile, transmitterFixtureText()); }

  // Runs the page for the satellite until it returns (true when it changed
  // the memory); nullopt when the keys ran out first.
  std::optional<bool> run(long number, const std::string& name) {
    Platform platform = h.platform();
    return untilKeysEnd([&] {
      return runTransmitterPage(TransmitterPageParts{platform, settings, memories, catalogue, number, name});
    });
  }
  std::string row(int r) const { return trimmedRow(h.screen, r); }
  int colourAt(int r, int column) const { return h.screen.cellAt(r, column).colour; }
};

TEST(TransmitterPage, ListsTheSatellitesTransmittersLiveFirstDeadLastAndDimmed) {
  Page p;
  // No key is queued, so the page only draws and the run ends with nullopt.
  EXPECT_FALSE(p.run(24278, "FO-29").has_value());
  EXPECT_EQ(p.row(6), "   FO-29 (24278): 3 transmitters");
  EXPECT_EQ(p.row(7), "   Chosen: none, the frequencies of the F4 page");
  EXPECT_EQ(p.row(kFirstListRow),
            " >    Mode V/U linear transponder          Transponder  USB/LSB   active");
  EXPECT_EQ(p.row(kFirstListRow + 1), "      Down 435.800000-435.900000  Up 145.900000-146.000000  inverting");
  EXPECT_EQ(p.row(kFirstListRow + 2), "    B CW beacon                            Transmitter  CW        active");
  EXPECT_EQ(p.row(kFirstListRow + 3), "      Down 435.795000");
  EXPECT_EQ(p.row(kFirstListRow + 4), "      Digitalker                           Transmitter  FM        dead");
  // The cursor's row stands out, live ones are bright, dead ones dimmed.
  EXPECT_EQ(p.colourAt(kFirstListRow, 7), 14);
  EXPECT_EQ(p.colourAt(kFirstListRow + 2, 7), 15);
  EXPECT_EQ(p.colourAt(kFirstListRow + 4, 7), 7);
}

TEST(TransmitterPage, EnterChoosesAndNChoosesNone) {
  Page p;
  // Enter both chooses and leaves the page, so no Esc has to follow; "n" below does the same.
  p.h.host.pushKey(kEnterKey);
  EXPECT_EQ(p.run(44909, "RS-44"), true);
  EXPECT_EQ(p.memories[44909].transmitterUuid, "Rs44LinearTransponderA");
  EXPECT_FALSE(p.memories[44909].passbandPlaceHz);  // the centre

  // Choosing it again keeps the place; choosing another starts at its centre.
  p.memories[44909].passbandPlaceHz = 12000;
  p.h.host.pushKey(kEnterKey);
  // False because the memory already held this transmitter.
  EXPECT_EQ(p.run(44909, "RS-44"), false);
  EXPECT_EQ(p.memories[44909].passbandPlaceHz, 12000);
  p.h.host.pushKey("n");
  EXPECT_EQ(p.run(44909, "RS-44"), true);
  // Nothing held: nothing kept.
  EXPECT_EQ(p.memories.count(44909), 0u);
}

TEST(TransmitterPage, AnFmRepeaterBringsItsToneAndTheToneCanBeTyped) {
  Page p;
  p.h.host.pushKey(kEnterKey);
  EXPECT_EQ(p.run(27607, "SO-50"), true);
  EXPECT_EQ(p.memories[27607].ctcssHz, 67.0);

  // Not a CTCSS tone: asked again; 0 takes it away.
  p.h.host.pushKey("c");
  p.h.host.pushText("66\r");
  // Read by the same prompt, which is still open after refusing 66.
  p.h.host.pushText("88.5\r");
  // Accepting a tone does not leave the page, so the keys run out here; the next run needs its Esc
  // to return a value.
  EXPECT_FALSE(p.run(27607, "SO-50").has_value());
  EXPECT_EQ(p.row(7), "   Chosen: Mode V/U FM - 67.0 Hz CTCSS; CTCSS 88.5 Hz");
  p.h.host.pushKey("c");
  p.h.host.pushText("0\r");
  p.h.host.pushKey(kEscKey);
  EXPECT_EQ(p.run(27607, "SO-50"), true);
  EXPECT_FALSE(p.memories[27607].ctcssHz);
}

TEST(TransmitterPage, BMarksTheBeaconAndMarksItOffAgain) {
  Page p;
  // The narrow-band beacon is the one found for the transponder; the wide
  // band's is marked instead.
  p.h.host.pushKey(kDown);
  // Two steps down from the first transmitter reach the third, whose rows begin at 13.
  p.h.host.pushKey(kDown);
  p.h.host.pushKey("b");
  p.h.host.pushKey(kEscKey);
  EXPECT_EQ(p.run(43700, "QO-100"), true);
  EXPECT_EQ(p.row(kFirstListRow + 4).substr(3, 3), " B ") << p.row(kFirstListRow + 4);
  // The beacon found by default loses its B, as the mark moves and is not added.
  EXPECT_EQ(p.row(kFirstListRow + 2).substr(3, 3), "   ");
  EXPECT_EQ(p.memories[43700].beaconUuid, "Qo100WbDvbS2BeaconHh4q");
  p.h.host.pushKey(kDown);
  p.h.host.pushKey(kDown);
  p.h.host.pushKey("b");
  p.h.host.pushKey(kEscKey);
  EXPECT_EQ(p.run(43700, "QO-100"), true);
  // No transmitter was chosen either, so the whole entry goes with the mark.
  EXPECT_EQ(p.memories.count(43700), 0u);
}

TEST(TransmitterPage, SaysWhyThereIsNothingToList) {
  Page p;
  // Well-formed JSON, but an object where the page expects an array, so it is refused at its first
  // character.
  p.folder.put(kDefaultTransmittersFile, "{\"detail\": \"Throttled\"}");
  p.h.host.pushKey(kEnterKey);  // nothing to choose: stays
  EXPECT_FALSE(p.run(44909, "RS-44").has_value());
  EXPECT_EQ(p.row(kFirstListRow), "   No transmitters of this satellite are known");
  EXPECT_NE(p.row(25).find("transmitters.json: line 1, column 1: not a JSON array"), std::string::npos) << p.row(25);
  EXPECT_FALSE(p.run(0, "SUN").has_value());
  // With the number 0 the heading leaves out the brackets that other satellites get.
  EXPECT_EQ(p.row(6), "   SUN: 0 transmitters");
}

TEST(TransmitterPage, UFetchesTheDatabasesFileAndListsWhatItBrought) {
  Page p;
  std::filesystem::remove(p.folder.path(kDefaultTransmittersFile));
  p.folder.put("satnogs.json", transmitterFixtureText());
  EXPECT_FALSE(p.run(44909, "RS-44").has_value());
  EXPECT_EQ(p.row(25), "   No transmitters.json yet: <u> fetches it");

  p.h.host.pushKey("u");
  // A file address lets the fetch run without a network.
  p.h.host.pushText("file://" + p.folder.path("satnogs.json") + "\r");
  EXPECT_FALSE(p.run(44909, "RS-44").has_value());
  EXPECT_EQ(p.row(25), "   Updated: 15 transmitters");
  // Row 25 counts the whole file, 15, while this row counts the transmitters of this satellite
  // alone.
  EXPECT_EQ(p.row(6), "   RS-44 (44909): 2 transmitters");
  EXPECT_EQ(p.folder.contentOf(kDefaultTransmittersFile), transmitterFixtureText());
  // The address is kept for the next time (value 25); Esc at the prompt
  // fetches nothing.
  EXPECT_EQ(p.settings.transmittersUrl, "file://" + p.folder.path("satnogs.json"));
  p.h.host.pushKey("u");
  p.h.host.pushKey(kEscKey);
  // The prompt uses up the Esc: had it reached the page, the run would have returned a value.
  EXPECT_FALSE(p.run(44909, "RS-44").has_value());
  EXPECT_EQ(trimmedRow(p.h.screen, 27), "");
}

}  // namespace
}  // namespace ky
