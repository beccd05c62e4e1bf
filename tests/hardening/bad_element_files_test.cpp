// SPDX-License-Identifier: GPL-3.0-or-later
// Element files that are damaged in every way an operator's download can be:
// each run ends in the element-set message page and the F4 page, from which
// the operator picks the sun and leaves; no number on any screen is an
// infinity or a NaN, and the settings file at the end still names the
// damaged file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "platform/key_codes.h"

#include "text/message_page.h"
#include "station_run.h"

namespace ky {
namespace {

constexpr char kLine1[] = "1 26609U 00072B   26170.50000000 -.00000123  00000-0  10000-3 0  9990";

// Line 2 of the set with columns 27-33 (the eccentricity) and 53-63 (the mean
// motion) replaced.
std::string line2With(const std::string& eccentricity7, const std::string& meanMotion11) {
  std::string line = "2 26609   6.4000 100.0000 7900000 200.0000  20.0000  1.25580000 12345";
  line.replace(26, 7, eccentricity7);
  line.replace(52, 11, meanMotion11);
  return line;
}

std::string setOf(const std::string& line2) { return std::string("SAT\r\n") + kLine1 + "\r\n" + line2 + "\r\n"; }

std::string binaryBytes(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = char(random() & 0xFF);
  return bytes;
}

struct BadFile {
  const char* what;
  std::string content;
};

std::vector<BadFile> badFiles() {
  return {
      {"binary", binaryBytes(64 * 1024)},
      {"binary element lines", "SAT\n" + binaryBytes(200)},
      {"empty", ""},
      {"one line of several megabytes", "SAT" + std::string(6 * 1024 * 1024, 'x')},
      {"name line without element lines", "SAT\r\n"},
      {"name line and line 1 only", std::string("SAT\r\n") + kLine1 + "\r\n"},
      {"element fields of letters",
       "SAT\r\n1 ABCDEU 00072B   YYDDD.DDDDDDDD -.XXXXXXXX  00000-0  10000-3 0  ABCD\r\n"
       "2 ABCDE   I.IIII RRR.RRRR EEEEEEE AAA.AAAA  MM.MMMM  N.NNNNNNNN RRRRR\r\n"},
      {"mean motion 0", setOf(line2With("0010000", " 0.00000000"))},
      {"eccentricity 1.5", setOf(line2With("1.5E+07", " 1.25580000"))},
      {"eccentricity exactly 1", setOf(line2With("1.0E+07", " 1.25580000"))},
      {"field that overflows", setOf(line2With("9E99999", " 1.25580000"))},
      {"mean motion that overflows", setOf(line2With("0010000", "9E999999999"))},
  };
}

class BadElementFile : public StationRun, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BadElementFile, EndsInTheMessagePageAndTheF4PageWithNothingLost) {
  const BadFile bad = badFiles()[GetParam()];
  SCOPED_TRACE(bad.what);
  folder.put("bad.tle", bad.content);
  folder.put("ky_pz1.dat", settingsFor("SAT", "bad.tle"));

  // Enter on the message page; on the F4 page the sun as the new name, Enter
  // on its element display, Esc to the main screen, then F7.
  h.host.pushText("\r4SUN\r\r");
  h.host.pushKey(KeyCode(1, kEsc));
  h.host.pushKey(extendedKey(scan::F7));
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(run(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));

  EXPECT_TRUE(sawThen(kKeplerDataNotFound, "F4 page"));
  EXPECT_TRUE(saw("main screen"));
  EXPECT_EQ(badScreen, "") << "a screen showed an infinity or NaN";
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), settingsFor("SUN", "bad.tle"));
}

INSTANTIATE_TEST_SUITE_P(Table, BadElementFile, ::testing::Range<std::size_t>(0, badFiles().size()));

// A field too large for a 32-bit number damages the set: the F4 page's
// element display of it is the message page again, not a row of "%Inf".
TEST_F(StationRun, ElementDisplayOfAnOverflowingFieldIsTheMessagePage) {
  folder.put("bad.tle", setOf(line2With("9E99999", "9E999999999")));
  folder.put("ky_pz1.dat", settingsFor("SAT", "bad.tle"));
  bool displayed = false;
  onLook = [&] {
    if (h.screen.rowText(4).find("9E99999") != std::string::npos) displayed = true;
  };
  h.host.pushText("\r9\r4SUN\r\r");
  h.host.pushKey(KeyCode(1, kEsc));
  h.host.pushKey(extendedKey(scan::F7));
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(displayed);
  EXPECT_EQ(std::count(pages.begin(), pages.end(), kKeplerDataNotFound), 2);
  EXPECT_EQ(badScreen, "") << "a screen showed an infinity or NaN";
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), settingsFor("SUN", "bad.tle"));
}

// A set with eccentricity 0.9999 is a valid orbit: its main screen, tracking
// and search show finite numbers (or the program takes it as a failure).
TEST_F(StationRun, EccentricityJustBelowOneTracksAndSearchesWithFiniteNumbers) {
  folder.put("near.tle", setOf(line2With("9999000", " 1.25580000")));
  folder.put("ky_pz1.dat", settingsFor("SAT", "near.tle"));
  onLook = [&] { h.clock.advanceSeconds(60); };
  h.host.pushKey(extendedKey(scan::F5));
  h.host.pushKeyAfterPolls(extendedKey(scan::F6), 200);
  h.host.pushKeyAfterPolls(KeyCode(1, kEsc), 50);
  h.host.pushKeyAfterPolls(extendedKey(scan::F7), 0);
  const int status = run();
  EXPECT_EQ(badScreen, "") << "a screen showed an infinity or NaN";
  if (saw(kKeplerDataNotFound)) {
    EXPECT_EQ(status, -1);  // the F4 page was waiting for keys
  } else {
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(sawThen("main screen", "other"));  // tracking and the search ran
    EXPECT_EQ(folder.contentOf("ky_pz1.dat"), settingsFor("SAT", "near.tle"));
  }
}

// A folder, a path through a plain file, or a device that never ends a line
// in place of the element file.
TEST_F(StationRun, ElementPathThatCannotBeReadEndsInTheMessagePage) {
  for (const char* path : {"folder.tle", "notes.txt/bad.tle", "/dev/zero"}) {
    SCOPED_TRACE(path);
    fs::create_directory(folder.path() / "folder.tle");
    folder.put("notes.txt", "not a folder\n");
    folder.put("ky_pz1.dat", settingsFor("SAT", path));
    pages.clear();
    program.settings = {};
    h.host.pushText("\r4SUN\r\r");
    h.host.pushKey(KeyCode(1, kEsc));
    h.host.pushKey(extendedKey(scan::F7));
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(sawThen(kKeplerDataNotFound, "F4 page"));
    EXPECT_EQ(folder.contentOf("ky_pz1.dat"), settingsFor("SUN", path));
  }
}

}  // namespace
}  // namespace ky

namespace ky {
namespace {

// The F4 page's file pager over each damaged file: it pages to the end-of-file
// mark and back to the F4 page in bounded time.
TEST_P(BadElementFile, FilePagerShowsItAndComesBack) {
  const BadFile bad = badFiles()[GetParam()];
  SCOPED_TRACE(bad.what);
  folder.put("bad.tle", bad.content);
  folder.put("ky_pz1.dat", settingsFor("SUN", "bad.tle"));
  bool endShown = false;
  int pagesShown = 0;
  // Keys as an operator gives them: space on each pager page until the
  // end-of-file mark, then Esc, Esc on the F4 page, F7 on the main screen.
  onLook = [&] {
    const bool inPager = h.screen.rowText(29).find("esc out") != std::string::npos;
    if (inPager && screenText(h.screen).find("*** EOF ***") != std::string::npos) endShown = true;
    if (inPager) {
      h.host.pushKey(endShown ? KeyCode(1, kEsc) : KeyCode(1, ' '));
      ++pagesShown;
    } else if (endShown && pageShown() == "F4 page") {
      h.host.pushKey(KeyCode(1, kEsc));
    } else if (endShown && pageShown() == "main screen") {
      h.host.pushKey(extendedKey(scan::F7));
    }
  };
  h.host.pushKey(extendedKey(scan::F4));
  h.host.pushText("8");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(run(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  EXPECT_TRUE(endShown);
  EXPECT_GT(pagesShown, 0);
  EXPECT_EQ(badScreen, "");
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), settingsFor("SUN", "bad.tle"));
}

}  // namespace
}  // namespace ky

namespace ky {
namespace {

// A pipe or a device as the element file: the pager says "No textfile
// found" at once instead of waiting for a writer or reading without end.
TEST_F(StationRun, FilePagerOfAPipeOrADeviceIsTheMessagePage) {
  ASSERT_EQ(::mkfifo((folder.path() / "pipe.tle").c_str(), 0600), 0);
  for (const char* path : {"pipe.tle", "/dev/zero"}) {
    SCOPED_TRACE(path);
    folder.put("ky_pz1.dat", settingsFor("SUN", path));
    pages.clear();
    program.settings = {};
    h.host.pushKey(extendedKey(scan::F4));
    h.host.pushText("8\r");
    h.host.pushKey(KeyCode(1, kEsc));
    h.host.pushKey(extendedKey(scan::F7));
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(sawThen(kTextfileNotFound, "F4 page"));
  }
}

// A line far longer than the screen shows in the pager exactly as if it were
// printed whole: its last rows, wrapped at column 80 after the indent.
TEST_F(StationRun, FilePagerShowsTheLastRowsOfAVeryLongLine) {
  for (std::size_t length : {9000u, 8961u, 20000u, 20001u, 20075u, 20079u, 200000u}) {
    SCOPED_TRACE(length);
    std::string line;
    for (std::size_t i = 0; i < length; ++i) line.push_back(char('A' + (i / 80) % 26 + (i % 80 == 0 ? 6 : 0)));
    folder.put("long.txt", "first\r\n" + line + "\r\nlast\r\n");
    folder.put("ky_pz1.dat", settingsFor("SUN", "long.txt"));
    program.settings = {};
    pages.clear();
    std::string shown;
    onLook = [&] {
      if (shown.empty() && screenText(h.screen).find("*** EOF ***") != std::string::npos) shown = screenText(h.screen);
    };
    h.host.pushKey(extendedKey(scan::F4));
    h.host.pushText("8");
    ASSERT_EQ(run(), -1);  // the key script ends at the end-of-file mark

    Framebuffer whole;
    whole.setTextArea(1, 28);
    whole.locate(1, 1);
    whole.print("");
    for (const std::string& text : {std::string("     first"), "     " + line, std::string("     last")}) whole.print(text);
    whole.print("");
    whole.print("          *** EOF ***  ");
    for (int row = 1; row <= 28; ++row)
      EXPECT_EQ(shown.substr(std::size_t(row - 1) * 81, 80), whole.rowText(row)) << "row " << row;
  }
}

}  // namespace
}  // namespace ky
