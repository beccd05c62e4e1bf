// SPDX-License-Identifier: GPL-3.0-or-later
// No trap without elements: the element-set message page says which
// satellite and which file, and leads to the help pages (and back), to the
// F4 page (which then says how to get a set) and out with F7, which saves
// as everywhere else; on the page shown at start-up F7 leaves the settings
// file as it is, as a close there does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screens/data_settings.h"
#include "shell/dispatcher.h"
#include "station/missing_elements.h"
#include "support/screen_text.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"
#include "text/message_page.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

const std::string kSettings = "60,25,10,\"AO-40\",\"nasa.all\",0,0,0,0,0,0,0,0,0,0,10,10,0";
const KeyCode kF1 = extendedKey(scan::F1), kF4 = extendedKey(scan::F4), kF7 = extendedKey(scan::F7);

std::string elementFile() {
  std::ifstream in(fs::path(KY_TEST_DATA) / "shell" / "nasa.all");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ElementsMissing : public ::testing::Test {
 protected:
  void SetUp() override {
    h.host.onPoll = [this] {
      const std::string page = pageShown(h.screen);
      if (pages.empty() || pages.back() != page) pages.push_back(page);
      if (page == kKeplerDataNotFound) why = trimmedRow(h.screen, kMissingWhyRow).substr(kMessageColumn - 1);
      if (page == "F4 page" && trimmedRow(h.screen, kPromptRow).find("No element set") != std::string::npos)
        promptRow = trimmedRow(h.screen, kPromptRow);
    };
  }
  int run() {
    return untilKeysEnd([&] { return runProgram(program); }).value_or(-1);
  }

  WorkingFolder folder;
  Headless h;
  Program program{h.platform()};
  std::vector<std::string> pages;
  std::string why, promptRow;
};

TEST_F(ElementsMissing, ThePageSaysWhichSatelliteAndWhichFile) {
  const std::string longPath = "a/very/long/folder/name/for/the/element/files/of/this/station/amateur.tle";
  const struct {
    const char* what;
    std::string satellite, file, content;  // content "": no file; "\x01": a folder
    std::string said;
  } cases[] = {
      {"no file", "AO-40", "nasa.all", "", "nasa.all cannot be read: no such file or directory"},
      {"an empty file", "AO-40", "nasa.all", "\n\x02", "nasa.all is empty"},
      {"no sets in it", "AO-40", "nasa.all", "<html>no elements here</html>\n", "nasa.all holds no element set"},
      {"a folder", "AO-40", "nasa.all", "\x01", "nasa.all is a folder"},
      {"another satellite", "AO-40", "nasa.all", "KYSAT\n" + elementFile().substr(elementFile().find("\n1 ") + 1),
       "AO-40 is not in nasa.all"},
      {"a damaged set", "AO-40", "nasa.all",
       "AO-40\n1 26609U 00072B   26170.50000000 -.00000123  00000-0  10000-3 0  9990\n"
       "2 26609   6.4000 100.0000 7900000 200.0000  20.0000 9e999999999 12345\n",
       "the set of AO-40 in nasa.all is damaged"},
      {"a long path", "AO-40", longPath, "", "\u00ab" + longPath.substr(longPath.size() - 13) +
                                              " cannot be read: no such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder.path("nasa.all"));
    if (c.content == "\x01") {
      fs::create_directory(folder.path("nasa.all"));
    } else if (c.content == "\n\x02") {
      folder.put(c.file, "");
    } else if (!c.content.empty()) {
      folder.put(c.file, c.content);
    }
    StationSettings settings;
    settings.satelliteName = c.satellite;
    settings.elementFileName = c.file;
    EXPECT_EQ(missingElementsText(settings, 56), c.said);
  }
  StationSettings unnamed;
  unnamed.elementFileName = "nasa.all";
  EXPECT_EQ(missingElementsText(unnamed, 56), "no satellite is named");
}

// A first start with the default AO-40 and an empty element file: F4 and
// back, Enter and back, F1 and back all come to the page again, which names
// the file each time; then F7 leaves, writing the settings.
TEST_F(ElementsMissing, EveryWayFromThePageLeadsOnAndF7Saves) {
  folder.put("ky_pz1.dat", kSettings + "\r\n");
  folder.put("nasa.all", "");
  h.host.pushKey(kF4);                 // the start-up page: to F4
  h.host.pushKey(KeyCode(1, kEsc));    // back to the main screen: the page again
  h.host.pushText("A\r");              // typed, not F7: "Redo from start"
  h.host.pushKey(kF1);                 // help ...
  h.host.pushKey(KeyCode(1, kEsc));    // ... and back to the page
  h.host.pushKey(KeyCode(1, kEnter));  // to F4
  h.host.pushText("3123\r");           // a height changed there
  h.host.pushKey(KeyCode(1, kEsc));
  h.host.pushKey(kF7);                 // out
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(pages, (std::vector<std::string>{kKeplerDataNotFound, "F4 page", kKeplerDataNotFound, "help",
                                             kKeplerDataNotFound, "F4 page", kKeplerDataNotFound}));
  EXPECT_EQ(why, "nasa.all is empty");
  EXPECT_EQ(promptRow.substr(9), "No element set: <u> fetches a NORAD file, or <4> and SUN for the sun");
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), "60,25,123" + kSettings.substr(8) + "\r\n");
  EXPECT_EQ(textAt(h.screen, 29, 14, 4), "Exit");
}

TEST_F(ElementsMissing, ThePageShowsItsKeysUnderThePrompt) {
  folder.put("ky_pz1.dat", kSettings + "\r\n");
  h.host.pushKey(kF7);
  std::vector<std::string> rows;
  h.host.onPoll = [&] {
    if (rows.empty() && pageShown(h.screen) == kKeplerDataNotFound)
      for (int row = 13; row <= 20; ++row) rows.push_back(trimmedRow(h.screen, row));
  };
  EXPECT_EQ(run(), 0);
  const std::string at = std::string(kMessageColumn - 1, ' ');
  EXPECT_EQ(rows, (std::vector<std::string>{at + kKeplerDataNotFound,
                                            at + "nasa.all cannot be read: no such file or directory",
                                            at + "Continue: <enter>", "", at + "?", "",
                                            at + "<F1> help  <F4> SAT and QTH data  <F7> quit",
                                            at + "On F4: <u> fetches elements, SUN tracks the sun"}));
  EXPECT_EQ(h.screen.cellAt(kMissingWhyRow, kMessageColumn).colour, 14);
}

// At start-up the page leaves the settings file as it is on F7, as a close
// there does: a damaged one can be mended by hand. Later the page's F7
// saves, as F7 does everywhere else.
TEST_F(ElementsMissing, F7OnThePageAtStartLeavesTheSettingsFileAsItIs) {
  const std::string damaged = "65.05,25.5,10,\"AO-40\",\"nasa.all\",0,0,x";
  folder.put("ky_pz1.dat", damaged);
  h.host.pushKey(KeyCode(1, kEnter));  // the "Datfile not found" page
  h.host.pushKey(kF7);                 // the element page that follows at start
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(pages, (std::vector<std::string>{"***  Datfile  not  found! ***", kKeplerDataNotFound}));
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), damaged);
  EXPECT_FALSE(fs::exists(folder.path("ky_pz1.dat.bad")));
}

// A set found but one the model cannot compute (a mean motion of 0): the
// page names the satellite and why, and F7 there (at start) leaves too.
TEST_F(ElementsMissing, AnUncomputableSetIsNamedWithWhy) {
  folder.put("nasa.all", elementFile());
  folder.put("ky_pz1.dat", "60,25,10,\"BAD-MM0\",\"nasa.all\",0,0,0,0,0,0,0,0,0,0,10,10,0\r\n");
  h.host.pushKey(kF7);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(pages, (std::vector<std::string>{kKeplerDataNotFound}));
  EXPECT_EQ(why.rfind("BAD-MM0 cannot be computed: ", 0), 0u) << why;
}

}  // namespace
}  // namespace ky
