// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/help_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/dispatcher.h"
#include "shell/main_cycle.h"
#include "support/until_keys_end.h"

namespace ky {
namespace {

const KeyCode kEscKey{kEsc};

using Rows = std::array<std::string, Framebuffer::kRows + 1>;  // [1..30]

// The exact rows of pages 1 to 4: "page row|text|" per line; rows not listed
// are blank.
std::map<int, Rows> expectedPages() {
  std::map<int, Rows> pages;
  for (int page = 1; page <= 4; ++page) pages[page].fill(std::string(Framebuffer::kColumns, ' '));
  std::ifstream file(std::string(KY_TEST_DATA) + "/screens/f3/help_rows.txt");
  EXPECT_TRUE(file.good());
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const int page = std::stoi(line);
    const int row = std::stoi(line.substr(line.find(' ') + 1));
    const std::size_t open = line.find('|');
    std::string text = line.substr(open + 1, line.rfind('|') - open - 1);
    text.resize(Framebuffer::kColumns, ' ');
    pages[page][std::size_t(row)] = text;
  }
  return pages;
}

class HelpPagesTest : public ::testing::Test {
 protected:
  HelpPagesTest() {
    // The page on the screen each time a key is read.
    h.host.onPoll = [this] {
      Rows rows;
      for (int row = 1; row <= Framebuffer::kRows; ++row) rows[std::size_t(row)] = h.screen.rowText(row);
      seen.push_back(rows);
    };
  }

  // Runs the help on the keys; false when the keys ran out inside it.
  bool run(const std::vector<KeyCode>& keys) {
    for (const KeyCode& key : keys) h.host.pushKey(key);
    return untilKeysEnd([&] { runHelpPages(program.platform); });
  }

  Headless h;
  // Built from h, so h has to be declared before it.
  Program program{h.platform()};
  std::vector<Rows> seen;
};

// Page 3, the wiring, keeps its blank rows and its footer at row 28; the
// station notes follow on a page of their own, their footer at row 28 too.
TEST_F(HelpPagesTest, PagesOneToFourHoldExactlyTheirRows) {
  ASSERT_TRUE(run({" ", " ", " ", kEscKey}));
  ASSERT_EQ(seen.size(), 4u);
  const std::map<int, Rows> expected = expectedPages();
  for (int page = 1; page <= 4; ++page) {
    for (int row = 1; row <= Framebuffer::kRows; ++row) {
      EXPECT_EQ(seen[std::size_t(page - 1)][std::size_t(row)], expected.at(page)[std::size_t(row)]) << "page " << page << " row " << row;
    }
  }
  EXPECT_EQ(h.screen.cellAt(2, 5).colour, 7);  // page 4 is shown last
  const Rgb6 background = h.screen.palette(0);
  EXPECT_EQ(background.red, 0);
  EXPECT_EQ(background.green, 0);
  EXPECT_EQ(background.blue, 40);
}

// After the station notes: how a rotator on a link takes each pass, and the
// two values it is weighed by.
TEST_F(HelpPagesTest, PageFiveSaysHowRotatorPassesArePlanned) {
  ASSERT_TRUE(run({" ", " ", " ", " ", kEscKey}));
  ASSERT_EQ(seen.size(), 5u);
  const Rows& page = seen[4];
  EXPECT_EQ(page[2].substr(0, 19), "    Rotator passes:");
  std::string text;
  for (std::size_t row = 3; row <= 27; ++row) text += page[row];
  for (const char* named : {"overlap", "flip", "over top", "at stop", "beamwidth", "<b>", "<v>", "deg/s"})
    EXPECT_NE(text.find(named), std::string::npos) << named;
  // When, as the planner does it: right after the pass before, so that the
  // wait position goes out early; not when the pass begins.
  EXPECT_NE(text.find("as soon as the one before has set"), std::string::npos);
  EXPECT_NE(text.find("sent there when the pass is planned"), std::string::npos);
  EXPECT_EQ(text.find("when it begins"), std::string::npos);
  EXPECT_EQ(page[25].substr(0, 66), "                                         (esc out  space bar more)");
  for (std::size_t row : {1u, 26u, 27u, 28u, 29u, 30u}) {
    EXPECT_EQ(page[row], std::string(Framebuffer::kColumns, ' ')) << "row " << row;
  }
}

// The keys added to the program since its first pages, by screen, on a
// page of their own after the station notes and the rotator's passes, with
// room left for more.
TEST_F(HelpPagesTest, PageSixListsTheKeysAddedSinceByScreen) {
  ASSERT_TRUE(run({" ", " ", " ", " ", " ", kEscKey}));
  ASSERT_EQ(seen.size(), 6u);
  const Rows& page = seen[5];
  EXPECT_EQ(page[2].substr(0, 14), "    More keys:");
  std::string text;
  for (std::size_t row = 3; row <= 27; ++row) text += page[row] + "\n";
  for (const char* line : {"    Schedule <F2>", "    </>  find:", "    <h>  hours ahead, 1...240", "    Equipment <F3>",
                           "    <a>  AOS tones on/off", "    <x>  the satellite's transmitters", "    <b>  tracking:",
                           "    <o>  converters' offsets", "    <t>  address of a second radio",
                           "    SAT and QTH data <F4>", "    <f>  file of transmitter data"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(page[28].substr(0, 66), "                                         (esc out  space bar more)");
  int blankRows = 0;
  for (std::size_t row = 3; row <= 27; ++row) blankRows += page[row].find_first_not_of(' ') == std::string::npos;
  EXPECT_GE(blankRows, 4);  // room for the keys still to come
}

TEST_F(HelpPagesTest, PageSevenIsTheIndentedClosingPage) {
  ASSERT_TRUE(run({" ", " ", " ", " ", " ", " ", kEscKey}));
  ASSERT_EQ(seen.size(), 7u);
  const Rows& page = seen[6];
  EXPECT_EQ(page[2].substr(0, 10), "    About:");
  std::string remarks;
  for (std::size_t row = 3; row <= 25; ++row) {
    const std::string& text = page[row];
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    EXPECT_EQ(text.find_first_not_of(' '), 4u) << "row " << row;
    remarks += text;
  }
  EXPECT_NE(remarks.find("PLAN13"), std::string::npos);
  // The terms: a free licence, and no warranty.
  EXPECT_NE(remarks.find("GPL-3.0-or-later"), std::string::npos);
  EXPECT_NE(remarks.find("WITHOUT ANY WARRANTY"), std::string::npos);
  EXPECT_EQ(remarks.find("not sold"), std::string::npos);
  EXPECT_EQ(page[26].substr(0, 66), "                                         (esc out  space bar back)");
  for (std::size_t row : {1u, 27u, 28u, 29u, 30u}) {
    EXPECT_EQ(page[row], std::string(Framebuffer::kColumns, ' ')) << "row " << row;
  }
}

TEST_F(HelpPagesTest, SevenSpacesBringPageOneBackAndPgDnAlsoTurns) {
  ASSERT_TRUE(run({" ", extendedKey(scan::PgDn), " ", " ", " ", " ", " ", extendedKey(scan::F7)}));
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[7], seen[0]);
  EXPECT_NE(seen[1], seen[0]);
  EXPECT_EQ(seen[0][3].substr(0, 44), "    ****   Remarks on Ky_pz software    ****");
  EXPECT_EQ(seen[1][3].substr(0, 25), "    Prints on the screen;");
  EXPECT_EQ(seen[2][2].substr(0, 26), "    Centronics connection:");
  EXPECT_EQ(seen[3][2].substr(0, 18), "    Station notes:");
  EXPECT_EQ(seen[4][2].substr(0, 19), "    Rotator passes:");
  EXPECT_EQ(seen[5][2].substr(0, 14), "    More keys:");
  EXPECT_EQ(seen[6][2].substr(0, 10), "    About:");
}

TEST_F(HelpPagesTest, OtherKeysLeaveThePageUnchanged) {
  ASSERT_TRUE(run({" ", "x", extendedKey(scan::F1), KeyCode{kEnter}, extendedKey(scan::PgUp),
                   extendedKey(scan::Down), "1", kEscKey}));
  ASSERT_EQ(seen.size(), 8u);
  // seen[1] is page 2, reached by the first space; seen[2] to seen[7] follow the six keys that
  // must do nothing. Starting on page 2 gives PgUp a page it could wrongly go back to.
  for (std::size_t i = 2; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[1]) << "key " << i;
}

TEST_F(HelpPagesTest, F7EndsTheHelpOnlyAndItStartsAtPageOneAgain) {
  ASSERT_TRUE(run({" ", " ", extendedKey(scan::F7)}));
  EXPECT_FALSE(h.host.quitRequested());
  const Rows firstPage = seen[0];
  // The second run uses the same program object, so a page number kept from the first run would
  // show up here.
  seen.clear();
  ASSERT_TRUE(run({kEscKey}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], firstPage);
}

TEST_F(HelpPagesTest, F7InTheHelpGoesBackToTheMainScreenNotOutOfTheProgram) {
  program.settings.satelliteName = "SUN";  // needs no element file
  h.host.pushKey(extendedKey(scan::F1));
  h.host.pushKey(" ");
  h.host.pushKey(extendedKey(scan::F7));
  EXPECT_EQ(enterMainScreen(program), Screen::Main);
  ASSERT_EQ(seen.size(), 3u);  // the main key wait, then pages 1 and 2
  EXPECT_EQ(seen[2][3].substr(0, 25), "    Prints on the screen;");
}

}  // namespace
}  // namespace ky
