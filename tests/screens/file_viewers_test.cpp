// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/text_file_pager.h"
#include "screens/element_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/working_folder.h"
#include "platform/headless.h"
#include "station/element_reader.h"
#include "state/program.h"

namespace ky {
namespace {

std::string fixture(const std::string& name) {
  return std::string(KY_TEST_DATA) + "/screens/f4/" + name;
}

const KeyCode kEscKey{kEsc};
// Ends in a blank, so it is matched against the untrimmed row with textAt, at column 40 of row 29.
// Recorded pages have their rows trimmed, and the tests that look there spell the footer without
// that blank.
const std::string kFirstFooter = "        esc out         space more ";
const std::string kNextFooter = "        esc out        pgdn, space more ";

using ScreenRows = std::vector<std::string>;

// Index n of the result is screen row n + 1, so expectations on recorded pages are one lower than
// those that name a row: first[28] is the footer's row 29.
ScreenRows rowsOf(const Framebuffer& screen) { return trimmedRows(screen); }

// Each test fills in the settings, queues every key, runs the screen until it returns and then
// checks the framebuffer or the recorded pages. The keys must be queued beforehand because the run
// functions block until the screen is left; a script that runs out first ends in
// HeadlessScriptEnded.
class Viewer : public ::testing::Test {
 protected:
  // Every screen state seen while the viewer waits for keys, one entry per
  // change: the pages in the order they were shown.
  void recordPages() {
    // Compares only with the last entry, so repeated polls of one page add nothing, while a page
    // that comes back after another is recorded again. Call it before running the screen, or pages
    // stays empty.
    h.host.onPoll = [this] {
      ScreenRows now = rowsOf(h.screen);
      if (pages.empty() || pages.back() != now) pages.push_back(std::move(now));
    };
  }

  // A paging key typed after the ten key codes the pager drops first.
  void pushAfterFlush(const KeyCode& key) {
    // The pager drops keys afresh for each page it draws, so every key meant for a new page needs
    // its own ten in front. Keys that follow one which turned no page are pushed plain, or the
    // fillers would be read as input.
    for (int i = 0; i < kKeyFlushCount; ++i) h.host.pushKey("x");
    h.host.pushKey(key);
  }

  WorkingFolder directory;
  // Must stay declared before program, which is built from h.platform(): members are constructed
  // in this order and destroyed in reverse.
  Headless h;
  Program program{h.platform()};
  std::vector<ScreenRows> pages;
};

// The pager indents file text by five blanks, so the first character of a line stands in column 6.
std::string shownLine(int number) { return "     line " + std::to_string(number); }

TEST_F(Viewer, TenLinesThenTheEndMark) {
  program.settings.elementFileName = fixture("ten_lines.txt");
  pushAfterFlush(kEscKey);
  EXPECT_EQ(runTextFilePager(program.platform, program.settings), Screen::DataSettings);
  const Framebuffer& s = h.screen;
  EXPECT_EQ(trimmedRow(s, 1), "");
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(trimmedRow(s, 1 + i), shownLine(i));
  EXPECT_EQ(trimmedRow(s, 12), "");
  // The mark follows the last text line after one empty row. With row 1 left empty, n lines put it
  // on row n + 3: ten lines give row 13, and a page without text gives row 3.
  EXPECT_EQ(s.rowText(13).substr(0, 23), "          *** EOF ***  ");
  EXPECT_EQ(textAt(s, 29, 40, kFirstFooter.size()), kFirstFooter);
  EXPECT_EQ(s.cellAt(2, 6).colour, 7);
  const Rgb6 background = s.palette(0);
  EXPECT_EQ(background.blue, 40);
  // The file area stays in force until the main screen resets it.
  EXPECT_EQ(s.textAreaTop(), 1);
  // Row 29 lies outside the area, so the footer stays in place when the text above it scrolls.
  EXPECT_EQ(s.textAreaBottom(), 28);
}

// 26 lines fill rows 2 to 27, and the end mark then comes on a page of its own. The three keys are
// read on the text page, on the end page and on the text page shown again.
TEST_F(Viewer, TwentySixLinesFillAPageAndSpaceAtTheEndStartsAgain) {
  program.settings.elementFileName = fixture("twenty_six_lines.txt");
  recordPages();
  pushAfterFlush(" ");
  // This key is read on the end page, so here it is PgDn that goes back to the top; the space
  // before it turned the first page.
  pushAfterFlush(extendedKey(scan::PgDn));
  pushAfterFlush(kEscKey);
  EXPECT_EQ(runTextFilePager(program.platform, program.settings), Screen::DataSettings);
  // Asserted, not just expected, because the checks below index pages[0] to pages[2].
  ASSERT_EQ(pages.size(), 3u);

  const ScreenRows& first = pages[0];
  for (int i = 1; i <= 26; ++i) EXPECT_EQ(first[std::size_t(i)], shownLine(i));
  EXPECT_EQ(first[27], "");  // row 28: no end mark yet
  // Offset 39 is column 40. The row is trimmed, so substr would throw if it held fewer than 39
  // characters.
  EXPECT_EQ(first[28].substr(39), "        esc out         space more");

  const ScreenRows& end = pages[1];
  EXPECT_EQ(end[0], "");
  EXPECT_EQ(end[1], "");
  EXPECT_EQ(end[2], "          *** EOF ***");
  EXPECT_EQ(end[28].substr(39), "        esc out        pgdn, space more");

  // Compares whole pages, footer row included, which is how the return of the first page's footer
  // is checked.
  EXPECT_EQ(pages[2], first);  // from the top, with the first page's footer
}

TEST_F(Viewer, FormFeedEndsThePageAndIsNotShown) {
  program.settings.elementFileName = fixture("form_feed.txt");
  recordPages();
  pushAfterFlush(" ");
  pushAfterFlush(kEscKey);
  EXPECT_EQ(runTextFilePager(program.platform, program.settings), Screen::DataSettings);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0][1], shownLine(1));
  EXPECT_EQ(pages[0][2], shownLine(2));
  EXPECT_EQ(pages[0][3], "");
  EXPECT_EQ(pages[1][0], "");
  EXPECT_EQ(pages[1][1], shownLine(3));
  EXPECT_EQ(pages[1][2], shownLine(4));
  EXPECT_EQ(pages[1][4], "          *** EOF ***");
  for (const ScreenRows& page : pages) {
    for (const std::string& row : page) EXPECT_EQ(row.find("page two"), std::string::npos);
  }
}

TEST_F(Viewer, LongLineWrapsCountsOnceAndScrollsTheFileArea) {
  program.settings.elementFileName = fixture("long_line.txt");
  pushAfterFlush(kEscKey);
  EXPECT_EQ(runTextFilePager(program.platform, program.settings), Screen::DataSettings);
  const Framebuffer& s = h.screen;
  // Rows 1 to 28 moved up by one: the leading empty row is gone.
  EXPECT_EQ(trimmedRow(s, 1), shownLine(1));
  EXPECT_EQ(trimmedRow(s, 25), shownLine(25));
  // Five blanks, the L and 74 x make exactly 80 columns, the full row, so the untrimmed text can
  // be compared.
  EXPECT_EQ(s.rowText(26), "     L" + std::string(74, 'x'));
  EXPECT_EQ(trimmedRow(s, 27), std::string(24, 'x') + "R");
  EXPECT_EQ(trimmedRow(s, 28), "");  // line 27 waits for the next page
  EXPECT_EQ(textAt(s, 29, 40, kFirstFooter.size()), kFirstFooter);
}

TEST_F(Viewer, KeysTypedWhileAPageIsDrawnDoNotTurnIt) {
  program.settings.elementFileName = fixture("thirty_lines.txt");
  for (int i = 0; i < kKeyFlushCount; ++i) h.host.pushKey(" ");
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runTextFilePager(program.platform, program.settings), Screen::DataSettings);
  EXPECT_EQ(trimmedRow(h.screen, 2), shownLine(1));
  EXPECT_EQ(trimmedRow(h.screen, 27), shownLine(26));
}

TEST_F(Viewer, OtherKeysDoNotTurnThePage) {
  program.settings.elementFileName = fixture("thirty_lines.txt");
  recordPages();
  pushAfterFlush("a");
  h.host.pushKey(extendedKey(scan::F1));
  h.host.pushKey("\r");
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runTextFilePager(program.platform, program.settings), Screen::DataSettings);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][1], shownLine(1));
}

// The file is read as UTF-8 (a byte-order mark at its start is skipped):
// each character shows as its page glyph, control codes too; a character
// the page lacks and a byte that begins no character show the mark.
TEST_F(Viewer, EveryCharacterShowsAsItsGlyph) {
  program.settings.elementFileName = fixture("odd_bytes.txt");
  pushAfterFlush(kEscKey);
  EXPECT_EQ(runTextFilePager(program.platform, program.settings), Screen::DataSettings);
  // The letters a to h stand at every other place, so a character between them that took no cell,
  // or two, would shift the letters after it and fail from that index on.
  const std::uint8_t expected[] = {'a', 1, 'b', 27, 'c', 7, 'd', 0xF8, 'e', 0xB0, 'f', 0xFE, 'g', 0xFE, 'h', 0x84, ' '};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(h.screen.cellAt(2, 6 + i).character, expected[i]) << i;
  EXPECT_EQ(trimmedRow(h.screen, 3), "");
}

TEST_F(Viewer, MissingFileShowsTheMessage) {
  program.settings.elementFileName = "no_such_file.all";
  recordPages();
  h.host.pushText("\r");
  EXPECT_EQ(runTextFilePager(program.platform, program.settings), Screen::DataSettings);
  ASSERT_FALSE(pages.empty());
  // Index 12 with offset 24 is row 13 from column 25.
  EXPECT_EQ(pages[0][12].substr(24), "*** No   textfile   found! ***");
}

TEST_F(Viewer, UnreadableFileShowsTheMessage) {
  program.settings.elementFileName = directory.path().string();  // a directory opens but cannot be read
  recordPages();
  h.host.pushText("\r");
  EXPECT_EQ(runTextFilePager(program.platform, program.settings), Screen::DataSettings);
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0][12].substr(24), "*** No   textfile   found! ***");
}

// ---- element display ----

const char* kLine1 = "1 07530U 74089B   24356.52381294 -.00000035  00000-0  24105-3 0  9991";
// The last group runs three values together: mean motion 12.53679011, epoch revolution 28153 and a
// final digit 0. The eccentricity 0012310 has its leading "0." left out; the page puts it back.
const char* kLine2 = "2 07530 101.9822 338.6004 0012310 162.6329 289.3405 12.53679011281530";

TEST_F(Viewer, ShortNameLineCompletesTheName) {
  program.settings.satelliteName = "XO-9";
  program.settings.elementFileName = fixture("short_name.tle");
  h.host.pushText("\r");
  EXPECT_EQ(runElementDisplay(program.platform, program.settings), Screen::DataSettings);
  EXPECT_EQ(program.settings.satelliteName, "XO-99");
  const Framebuffer& s = h.screen;
  EXPECT_EQ(trimmedRow(s, 2), "    XO-99");
  EXPECT_EQ(trimmedRow(s, 3), std::string("    ") + kLine1);
  EXPECT_EQ(trimmedRow(s, 4), std::string("    ") + kLine2);
  EXPECT_EQ(textAt(s, 7, 5, 17), "Cat.no      7530 ");
  EXPECT_EQ(textAt(s, 8, 5, 25), "Epoch time 24356.52381294");
  EXPECT_EQ(textAt(s, 9, 5, 16), "Elem.set     999");
  EXPECT_EQ(textAt(s, 10, 5, 25), "Inclination  101.9822 deg");
  EXPECT_EQ(textAt(s, 11, 5, 25), "RA of node   338.6004 deg");
  EXPECT_EQ(textAt(s, 12, 5, 25), "Eccentricity 0.0012310   ");
  EXPECT_EQ(textAt(s, 13, 5, 25), "Arg of per.  162.6329 deg");
  EXPECT_EQ(textAt(s, 14, 5, 25), "Mean anom.   289.3405 deg");
  // Near 12.5 neighbouring 32-bit floats lie about 0.00000095 apart, so 12.53679011 is held as the
  // nearest one, which prints as 12.53678989.
  EXPECT_EQ(textAt(s, 15, 5, 25), "Mean mot. 12.53678989 r/d");
  EXPECT_EQ(textAt(s, 16, 5, 27), "Decay rate -3.50E-07  r/d/d");
  EXPECT_EQ(textAt(s, 17, 5, 25), "Epoch rev       28153    ");
  EXPECT_EQ(textAt(s, 20, 5, 12), "enter back? ");
  // 12.53679011 as the 32-bit set holds it; the page reads it for itself and
  // leaves the satellite in force to the main screen.
  EXPECT_EQ(parseElementLines(kLine1, kLine2).meanMotionRevPerDay, 12.53679011f);
  EXPECT_FALSE(program.satellite.has_value());
}

TEST_F(Viewer, LongNameLineKeepsTheTypedName) {
  program.settings.satelliteName = "XO-9";
  program.settings.elementFileName = fixture("padded_name.tle");
  h.host.pushText("\r");
  EXPECT_EQ(runElementDisplay(program.platform, program.settings), Screen::DataSettings);
  EXPECT_EQ(program.settings.satelliteName, "XO-9");
  EXPECT_EQ(trimmedRow(h.screen, 2), "    XO-9");
  // Shows that the set was found, so the short name on row 2 is a name kept and not a failed
  // search.
  EXPECT_EQ(trimmedRow(h.screen, 3), std::string("    ") + kLine1);
}

// A name found on a "0 " name line is completed without the "0 "; a
// catalogue number stays as given, and the name the file gives it is shown.
TEST_F(Viewer, CompletionTakesTheNameAndANumberStays) {
  const std::string file = directory.path("zero.tle");
  directory.put("zero.tle", "0 XO-99\n" + std::string(kLine1) + "\n" + kLine2 + "\n");
  // The number 7530 finds the set although the file writes it 07530. "0 XO" matches with the
  // prefix typed, yet the name stored afterwards is without it.
  const struct {
    const char* given;
    const char* kept;
    const char* row2;
  } cases[] = {{"XO-9", "XO-99", "    XO-99"}, {"7530", "7530", "    XO-99"}, {"0 XO", "XO-99", "    XO-99"}};
  for (const auto& c : cases) {
    // The page writes the completed name back into the settings, so each case needs its own
    // program and screen.
    Headless fresh;
    Program p{fresh.platform()};
    p.settings.satelliteName = c.given;
    p.settings.elementFileName = file;
    fresh.host.pushKey(kEscKey);  // Esc leaves "enter back" too
    EXPECT_EQ(runElementDisplay(p.platform, p.settings), Screen::DataSettings) << c.given;
    EXPECT_EQ(p.settings.satelliteName, c.kept) << c.given;
    EXPECT_EQ(trimmedRow(fresh.screen, 2), c.row2) << c.given;
  }
}

TEST_F(Viewer, SunIsShownAtOnceWithoutTheFileLines) {
  program.settings.satelliteName = "SUN";
  // No such file exists, so the values on the page cannot have come from one.
  program.settings.elementFileName = "no_such_file.all";
  recordPages();
  h.host.pushText("\r");
  EXPECT_EQ(runElementDisplay(program.platform, program.settings), Screen::DataSettings);
  ASSERT_FALSE(pages.empty());
  const ScreenRows& shown = pages.front();  // before any key was read
  EXPECT_EQ(shown[1], "");
  EXPECT_EQ(shown[2], "");
  EXPECT_EQ(shown[3], "");
  EXPECT_EQ(shown[9], "    Inclination   23.4400 deg");
  EXPECT_EQ(shown[12], "    Arg of per.  282.8700 deg");
  // One revolution in about 365.24 days: 1 / 365.24 = 0.00273791.
  EXPECT_EQ(shown[14], "    Mean mot.  0.00273791 r/d");
  EXPECT_EQ(program.settings.satelliteName, "SUN");
}

TEST_F(Viewer, EnterBackRefusesLetters) {
  program.settings.satelliteName = "sun";
  h.host.pushText("no\r");
  // The refused reply leaves the page waiting for another one. The script has no more keys, so the
  // exception is what shows that the page was not left.
  EXPECT_THROW(runElementDisplay(program.platform, program.settings), HeadlessScriptEnded);
  EXPECT_NE(h.screen.rowText(21).find("Redo from start"), std::string::npos);
}

TEST_F(Viewer, SetThatCannotBeFoundGoesToTheNotFoundPage) {
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"NOPE", fixture("short_name.tle")},
      {"xo-99", fixture("short_name.tle")},  // the search is case-sensitive
      {"XO-99", "no_such_file.all"},
      {"XO-99", fixture("name_last.tle")},  // element line 2 missing
  };
  for (const Case& c : cases) {
    Headless fresh;
    Program p{fresh.platform()};
    p.settings.satelliteName = c.name;
    p.settings.elementFileName = c.file;
    // No key is queued, so the page must return without waiting for one; a key wait would end in
    // HeadlessScriptEnded and fail the test.
    EXPECT_EQ(runElementDisplay(p.platform, p.settings), Screen::DataSettingsNotFound) << c.name << " in " << c.file;
    EXPECT_EQ(p.settings.satelliteName, c.name);
  }
}

}  // namespace
}  // namespace ky
