// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/data_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "format/field_room.h"
#include "support/screen_text.h"
#include "support/oulu_station.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"
#include "platform/headless.h"
#include "shell/dispatcher.h"

namespace ky {
namespace {

// Drives the data settings page with queued keys on a headless platform, then checks the screen,
// the stored settings, the fake clock and, in the last test, the saved file. Keys must be queued
// before the page runs, because it reads them until it returns the next Screen or finds none left.
// Running out throws HeadlessScriptEnded, which untilKeysEnd turns into an empty optional, so an
// empty result means the page was still waiting. The table tests build a new Headless and Program
// for each row, so no row sees the screen or the keys of another.
const KeyCode kEscKey{kEsc};

// A script item of several ordinary characters is typed one key per
// character; extended keys (a zero character first) stay whole.
void push(HeadlessHost& host, const std::vector<KeyCode>& script) {
  for (const KeyCode& item : script) {
    // A single character such as Enter goes through pushKey as it is. {"4", "XO-9"} thus becomes
    // the key 4 followed by the four keys X, O, - and 9.
    if (item.size() > 1 && item[0] != '\0') {
      host.pushText(item);
    } else {
      host.pushKey(item);
    }
  }
}

// GoogleTest builds a new fixture for each test, so settings changed by one test don't reach the
// next.
class DataSettingsPage : public ::testing::Test {
 protected:
  DataSettingsPage() {
    StationSettings& s = program.settings;
    // This assignment replaces the whole settings object, so it has to come before the single
    // fields below. The 120 is the height that row 12 shows as "120 m".
    s = ouluStation(120);
    s.satelliteName = "AO-7";
    // No test here creates this file, so the page must draw and take its keys without an element
    // file to read.
    s.elementFileName = "missing.all";
    // The float literal widens to about 435.299988, which is not equal to the double 435.3. The
    // script that types 435.3 can therefore tell a stored reply from this starting value.
    s.downlinkMHz = 435.3f;
    s.uplinkMHz = -145.9f;
  }

  // Runs the page on the keys; no value when the keys run out inside it.
  std::optional<Screen> run(const std::vector<KeyCode>& keys) {
    // The keys go behind those already queued on the host. That is why tests that push keys
    // themselves can finish with run({}).
    push(h.host, keys);
    return untilKeysEnd([&] { return runDataSettings(program.platform, program.settings); });
  }

  WorkingFolder directory;
  Headless h;
  // Built from h.platform(), so h must stay declared above it: members are initialised in the
  // order of declaration and destroyed in reverse.
  Program program{h.platform()};
};

TEST_F(DataSettingsPage, EntryDrawsEveryRowWithItsMask) {
  ASSERT_EQ(run({kEscKey}), Screen::Main);
  const Framebuffer& s = h.screen;
  const Rgb6 background = s.palette(0);
  EXPECT_EQ(background.red, 0);
  EXPECT_EQ(background.green, 0);
  EXPECT_EQ(background.blue, 40);

  // The arguments of textAt are row, column and length, with columns counted from 1. Trailing
  // blanks are part of the comparison, so leftovers behind the title would fail here.
  EXPECT_EQ(textAt(s, 4, 10, 41), "*****    Data   Settings         *****   ");
  EXPECT_EQ(s.cellAt(4, 10).colour, 14);
  EXPECT_EQ(textAt(s, 8, 10, 8), "Gnd QTH:");
  EXPECT_EQ(textAt(s, 10, 10, 23), "1. LA:    65.0500 deg N");
  EXPECT_EQ(textAt(s, 11, 10, 23), "2. LO:    25.5000 deg E");
  EXPECT_EQ(textAt(s, 12, 10, 22), "3. HT:        120 m   ");
  EXPECT_EQ(textAt(s, 8, 45, 4), "SAT:");
  // trimmedRow drops the blanks at the end but keeps those in front, so index 44 is column 45,
  // where the right-hand block starts. A row that ends before that column makes substr throw
  // instead of comparing unequal.
  EXPECT_EQ(trimmedRow(s, 10).substr(44), "4. Name:    AO-7");
  EXPECT_EQ(trimmedRow(s, 11).substr(44), "5. NORAD file: missing.all");
  // Frequencies are shown rounded to whole MHz: 435.3 gives 435, and the uplink of -145.9 gives
  // -146 with its sign kept.
  EXPECT_EQ(textAt(s, 13, 45, 25), "6. Down freq.    435 MHz ");
  EXPECT_EQ(textAt(s, 14, 45, 25), "7. Up   freq.   -146 MHz ");
  EXPECT_EQ(trimmedRow(s, 16).substr(44), "8. See  missing.all data");
  EXPECT_EQ(trimmedRow(s, 17).substr(44), "9. See  AO-7 data in Amsat form");
  EXPECT_EQ(textAt(s, 21, 44, 15), "<d> Change date");
  EXPECT_EQ(textAt(s, 22, 44, 15), "<t> Change time");
  EXPECT_EQ(trimmedRow(s, 24), "         SAT.name is case sensitive, but can be cut.");
  EXPECT_EQ(trimmedRow(s, 25), "         NORAD file: 2-line data format    <m> Orbit model: classic");
  EXPECT_EQ(trimmedRow(s, 26), "         Time in UTC                       <x> UT1-UTC   0.000 s");
  EXPECT_EQ(trimmedRow(s, 28), "         <esc>  back");
  EXPECT_EQ(s.cellAt(24, 10).colour, 7);
  EXPECT_EQ(s.cellAt(13, 45).colour, 7);
  // Row 19 is where the prompts appear, so it has to be empty while nothing is being asked.
  EXPECT_EQ(trimmedRow(s, 19), "");
}

TEST_F(DataSettingsPage, PageAfterThePagerKeepsItsRows) {
  // The pager leaves rows 1 to 28 as the text area; the page must not scroll.
  h.screen.setTextArea(1, 28);
  ASSERT_EQ(run({kEscKey}), Screen::Main);
  // Had the page scrolled by one line, the title would now be in row 3 and the <esc> line in row
  // 27. The two rows together show that it did not.
  EXPECT_EQ(textAt(h.screen, 4, 10, 8), "*****   ");
  EXPECT_EQ(trimmedRow(h.screen, 28), "         <esc>  back");
  EXPECT_EQ(h.screen.textAreaBottom(), 28);
}

TEST_F(DataSettingsPage, NotFoundEntryShowsTheMessageFirst) {
  std::vector<std::string> messageRow;
  // The message is gone from the screen by the time the call returns, so row 13 is recorded at
  // every poll for a key. The first record is what stood there before any key was read.
  h.host.onPoll = [&] { messageRow.push_back(h.screen.rowText(13)); };
  // Enter takes down the message, and the Esc queued after it leaves the page itself.
  h.host.pushText("\r");
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runDataSettingsNotFound(program.platform, program.settings), Screen::Main);
  // Has to be an ASSERT: front() on an empty vector is undefined, and an EXPECT would carry on to
  // it.
  ASSERT_FALSE(messageRow.empty());
  EXPECT_EQ(messageRow.front().substr(24, 33), "***  Kepler data  not  found! ***");
  EXPECT_EQ(textAt(h.screen, 4, 10, 8), "*****   ");
}

struct PromptCase {
  KeyCode key;
  const char* prompt;
};

TEST_F(DataSettingsPage, EachEntryAsksAtThePromptRow) {
  const PromptCase cases[] = {
      {"1", "Latitude /deg? "},       {"2", "Longitude /deg ? "},
      {"3", "Height /m      ? "},     {"4", "Sat. name      ? "},
      {"5", "NORAD file     ? "},     {"6", "Down freq. /MHz    ? "},
      {"7", "Up freq. /MHz     ? "},  {"d", "New date as mm-dd-yyyy? "},
      {"t", "New time as hh:mm:ss? "},
  };
  // Only the entry's own key is queued, so the page opens the prompt and then runs out of keys.
  // The exception leaves the screen as it was at that moment, with the prompt still in row 19.
  for (const PromptCase& c : cases) {
    Headless fresh;
    Program p{fresh.platform()};
    fresh.host.pushKey(c.key);
    EXPECT_THROW(runDataSettings(p.platform, p.settings), HeadlessScriptEnded);
    EXPECT_EQ(textAt(fresh.screen, 19, 10, std::string_view(c.prompt).size()), c.prompt) << c.key;
  }
}

TEST_F(DataSettingsPage, UplinkPromptExplainsTheSignAndClearsIt) {
  h.host.pushKey("7");
  // No Enter follows, so the keys end with the prompt still open and the line explaining the sign
  // can be read in row 20. The second half completes the entry and finds that row cleared.
  h.host.pushText("-1");
  EXPECT_THROW(runDataSettings(program.platform, program.settings), HeadlessScriptEnded);
  EXPECT_EQ(trimmedRow(h.screen, 20), "         As negative if transponder inverting");

  Headless fresh;
  Program p{fresh.platform()};
  fresh.host.pushKey("7");
  fresh.host.pushText("-145.9\r");
  fresh.host.pushKey(kEscKey);
  EXPECT_EQ(runDataSettings(p.platform, p.settings), Screen::Main);
  EXPECT_EQ(p.settings.uplinkMHz, -145.9);  // as typed
  EXPECT_EQ(trimmedRow(fresh.screen, 20), "");
  EXPECT_EQ(textAt(fresh.screen, 14, 45, 25), "7. Up   freq.   -146 MHz ");
}

// One row of the KeyScripts table: the keys to type, the Screen expected back, and a check on the
// settings and the screen left behind.
struct KeyScript {
  const char* what;
  std::vector<KeyCode> keys;
  std::optional<Screen> next;  // none: the keys end inside a prompt
  std::function<void(const StationSettings&, const Framebuffer&)> check;
};

TEST_F(DataSettingsPage, KeyScripts) {
  const KeyCode f1 = extendedKey(scan::F1), f7 = extendedKey(scan::F7);
  const std::vector<KeyScript> scripts = {
      {"Enter alone keeps the latitude", {"1", "\r", kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer& screen) {
         // Latitude is compared with a float literal because the field holds float precision; the
         // double 65.05 would not be equal to it.
         EXPECT_EQ(s.latitudeDeg, 65.05f);
         EXPECT_EQ(textAt(screen, 10, 10, 23), "1. LA:    65.0500 deg N");
       }},
      {"Esc at the name keeps it and stays on the page", {"4", "XO-9", kEscKey, kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer& screen) {
         EXPECT_EQ(s.satelliteName, "AO-7");
         // An empty prompt row shows that the first Esc closed the prompt. It took the second Esc
         // to leave the page.
         EXPECT_EQ(trimmedRow(screen, 19), "");
       }},
      {"letters are refused and the latitude kept", {"1", "ab\r"}, std::nullopt,
       [](const StationSettings& s, const Framebuffer& screen) {
         EXPECT_EQ(s.latitudeDeg, 65.05f);
         EXPECT_NE(screen.rowText(20).find("Redo from start"), std::string::npos);
       }},
      {"longitude and height are stored as given", {"2", "-3.25\r", "3", "1234.6\r", kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer& screen) {
         EXPECT_EQ(s.longitudeDeg, -3.25f);
         EXPECT_EQ(s.heightM, 1234.6f);
         // The field keeps 1234.6 while the row shows it rounded to 1235, so the display must not
         // be written back into the setting.
         EXPECT_EQ(textAt(screen, 12, 10, 22), "3. HT:       1235 m   ");
       }},
      {"an empty name keeps the old one and runs the viewer", {"4", "\r"}, Screen::ElementDisplay,
       [](const StationSettings& s, const Framebuffer&) { EXPECT_EQ(s.satelliteName, "AO-7"); }},
      {"a name loses its blanks", {"4", "  XO-9 \r"}, Screen::ElementDisplay,
       [](const StationSettings& s, const Framebuffer&) { EXPECT_EQ(s.satelliteName, "XO-9"); }},
      {"a name keeps its comma, a double quote is not taken", {"4", "\"X, B\"\r"}, Screen::ElementDisplay,
       [](const StationSettings& s, const Framebuffer&) { EXPECT_EQ(s.satelliteName, "X, B"); }},
      {"D, T and F1 do nothing", {"D", "T", f1, kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer& screen) {
         EXPECT_EQ(s.latitudeDeg, 65.05f);
         // Had D or T been taken for d or t, a prompt would stand in row 19 and the Esc would have
         // gone to it.
         EXPECT_EQ(trimmedRow(screen, 19), "");
       }},
      {"the space bar leaves like Esc", {"z", " "}, Screen::Main, nullptr},
      {"x asks for UT1-UTC in seconds", {"x", "-0.3\r", kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer& screen) {
         EXPECT_EQ(s.ut1MinusUtcS, -0.3f);
         EXPECT_EQ(textAt(screen, 26, 44, 21), "<x> UT1-UTC  -0.300 s");
       }},
      {"UT1-UTC beyond 0.9 s is refused", {"x", "1.5\r", "-0.9\r", kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer& screen) {
         // 1.5 is refused and the prompt stays open, so the next reply goes to the same question.
         // The -0.9 is taken, which shows that the end of the range belongs to it.
         EXPECT_EQ(s.ut1MinusUtcS, -0.9f);
         EXPECT_EQ(textAt(screen, 26, 44, 21), "<x> UT1-UTC  -0.900 s");
       }},
      {"F7 leaves", {f7}, Screen::Main, nullptr},
      {"capital A ends in F7's code and leaves", {"A"}, Screen::Main, nullptr},
      {"a new file name is shown but not tried", {"5", "new.all\r", kEscKey},
       Screen::Main,
       [](const StationSettings& s, const Framebuffer& screen) {
         EXPECT_EQ(s.elementFileName, "new.all");
         EXPECT_EQ(trimmedRow(screen, 16).substr(44), "8. See  new.all data");
         // The title is still in row 4: a new file name leaves the page in place, whereas a
         // satellite name moves on to the element display.
         EXPECT_EQ(textAt(screen, 4, 10, 8), "*****   ");
       }},
      {"an empty file name keeps the old one", {"5", "\r", kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer&) { EXPECT_EQ(s.elementFileName, "missing.all"); }},
      {"a downlink of 435.3 shows as 435", {"6", "435.3\r", kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer& screen) {
         EXPECT_EQ(s.downlinkMHz, 435.3);  // as typed
         EXPECT_EQ(textAt(screen, 13, 45, 25), "6. Down freq.    435 MHz ");
       }},
      {"m chooses SGP4, in value 22, and shows it", {"m", kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer& screen) {
         EXPECT_EQ(s.orbitModel, "SGP4");
         // The text has 21 characters and the 16 blanks fill columns 65 to 80. "classic" is three
         // letters longer than "SGP4", so its tail would show here if the row were not cleared
         // when the model changes.
         EXPECT_EQ(textAt(screen, 25, 44, 37), "<m> Orbit model: SGP4" + std::string(16, ' '));
       }},
      {"m again goes back to the classic model, value 22 empty", {"m", "m", kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer& screen) {
         EXPECT_EQ(s.orbitModel, "");
         EXPECT_EQ(textAt(screen, 25, 44, 24), "<m> Orbit model: classic");
       }},
      {"M does nothing", {"M", kEscKey}, Screen::Main,
       [](const StationSettings& s, const Framebuffer&) { EXPECT_EQ(s.orbitModel, ""); }},
      {"8 opens the file pager", {"8"}, Screen::TextFilePager, nullptr},
      {"9 opens the element display", {"9"}, Screen::ElementDisplay, nullptr},
  };
  for (const KeyScript& script : scripts) {
    SCOPED_TRACE(script.what);
    Headless fresh;
    Program p{fresh.platform()};
    // Every script starts from a copy of the fixture's settings, so the old values named in the
    // checks, such as "AO-7" and "missing.all", hold whatever the scripts before it changed.
    p.settings = program.settings;
    push(fresh.host, script.keys);
    const std::optional<Screen> next = untilKeysEnd([&] { return runDataSettings(p.platform, p.settings); });
    EXPECT_EQ(next, script.next);
    // Rows that give nullptr leave this function empty, and calling an empty std::function throws
    // std::bad_function_call.
    if (script.check) script.check(p.settings, fresh.screen);
    // Nothing on this page reads the element file.
    EXPECT_FALSE(showsText(fresh.screen, "not  found"));
  }
}

// A station off the Earth or a frequency past 300 GHz is refused like a
// number that does not read: the prompt again, the field as it was, and the
// line under the prompt names the range; the ends themselves are taken.
TEST_F(DataSettingsPage, ValuesOutsideTheirRangeAreAskedAgainNamingIt) {
  struct RangeCase {
    KeyCode key;
    // Row 21 for the uplink and 20 for the others, because the uplink prompt already uses row 20
    // for its line about the sign.
    int refusalRow;
    std::vector<const char*> refused;
    const char* refusal;
    const char* edge;
    // Reads the field that the key sets. Float fields are widened to double so that one comparison
    // serves all the entries; the edges are whole numbers that both types hold exactly.
    std::function<double(const StationSettings&)> stored;
    double edgeValue;
  };
  // Replies may use an exponent: "-435.3e4" reads as -4353000 and is refused for its size, not for
  // its form.
  const RangeCase cases[] = {
      {"1", 20, {"95", "-91.5", "90.001", "1e38"}, "Redo from start: -90...90 deg", "-90",
       [](const StationSettings& s) { return double(s.latitudeDeg); }, -90},
      {"2", 20, {"-180.5", "360.5", "720"}, "Redo from start: -180...360 deg", "360",
       [](const StationSettings& s) { return double(s.longitudeDeg); }, 360},
      {"3", 20, {"-99999", "-501", "100001", "1e9"}, "Redo from start: -500...100000 m", "100000",
       [](const StationSettings& s) { return double(s.heightM); }, 100000},
      {"6", 20, {"300000.5", "1e12", "-435.3e4"}, "Redo from start: +-300000 MHz", "-300000",
       [](const StationSettings& s) { return s.downlinkMHz; }, -300000},
      {"7", 21, {"1E+12", "-300001"}, "Redo from start: +-300000 MHz", "300000",
       [](const StationSettings& s) { return s.uplinkMHz; }, 300000},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.key);
    Headless fresh;
    Program p{fresh.platform()};
    p.settings = program.settings;
    const double before = c.stored(p.settings);
    int refusalsSeen = 0;
    std::vector<KeyCode> keys{c.key};
    for (const char* reply : c.refused) keys.push_back(std::string(reply) + "\r");
    push(fresh.host, keys);
    fresh.host.onPoll = [&] {
      // fillRoom pads the expected text to 34 characters, so the comparison covers columns 10 to
      // 43 and stops just short of the key labels in column 44.
      if (textAt(fresh.screen, c.refusalRow, 10, 34) == fillRoom(c.refusal, 34)) ++refusalsSeen;
    };
    // The keys end inside the prompt: every reply was refused.
    EXPECT_EQ(untilKeysEnd([&] { return runDataSettings(p.platform, p.settings); }), std::nullopt);
    EXPECT_EQ(c.stored(p.settings), before);
    // The counter goes up at each poll that finds the line on the screen, and one refusal can stay
    // up for several polls. The number of replies is therefore a lower bound, not an exact count.
    EXPECT_GE(refusalsSeen, int(c.refused.size()));
    // The row under the prompt keeps the key labels of column 44.
    EXPECT_EQ(textAt(fresh.screen, 21, 44, 15), "<d> Change date");

    Headless edge;
    Program q{edge.platform()};
    q.settings = program.settings;
    // The "x" is refused first, so that there is a refusal line to remove. Then the end of the
    // range is taken, and the row must be blank up to column 43.
    push(edge.host, {c.key, std::string("x\r"), std::string(c.edge) + "\r", kEscKey});
    EXPECT_EQ(untilKeysEnd([&] { return runDataSettings(q.platform, q.settings); }), Screen::Main);
    EXPECT_EQ(c.stored(q.settings), c.edgeValue);
    EXPECT_EQ(textAt(edge.screen, c.refusalRow, 1, 43), std::string(43, ' '));
  }
}

// Entry 4 shows the name the element file gives the set found: whole for a
// name given cut, beside the catalogue number given for it.
TEST_F(DataSettingsPage, TheNameShownIsTheNameFound) {
  // The stream is a temporary that is destroyed at the end of this statement, so the file is
  // written out and closed before the page opens it.
  std::ofstream(directory.path() / "three.tle", std::ios::binary)
      << "0 ISS (ZARYA)\n"
      << "1 25544U 98067A   26172.41666667  .00016717  00000-0  10270-3 0  9992\n"
      << "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391 12343\n";
  // A given name that begins the name found is replaced by it, as with "ISS". Otherwise both are
  // shown with an equals sign, as with "25544" and with "0 ISS", whose leading 0 is not part of
  // the name.
  const std::pair<const char*, const char*> cases[] = {
      {"ISS", "4. Name:    ISS (ZARYA)"},
      {"0 ISS", "4. Name:    0 ISS = ISS (ZARYA)"},
      {"25544", "4. Name:    25544 = ISS (ZARYA)"},
      {"AO-7", "4. Name:    AO-7"},  // not found: as given
      {"SUN", "4. Name:    SUN"},
  };
  for (const auto& [given, shown] : cases) {
    Headless fresh;
    Program p{fresh.platform()};
    p.settings.elementFileName = "three.tle";
    p.settings.satelliteName = given;
    fresh.host.pushKey(kEscKey);
    EXPECT_EQ(runDataSettings(p.platform, p.settings), Screen::Main);
    EXPECT_EQ(trimmedRow(fresh.screen, 10).substr(44), shown) << given;
    // The name found is for display; the setting must keep what the user gave.
    EXPECT_EQ(p.settings.satelliteName, given);
  }
}

TEST_F(DataSettingsPage, DateAndTimeRepliesSetTheClock) {
  h.clock.set({2026, 1, 1, 0, 0, 0});
  h.host.pushKey("d");
  h.host.pushText("06/21/2026\r");
  h.host.pushKey("t");
  h.host.pushText("10.30\r");
  h.host.pushKey(kEscKey);
  EXPECT_EQ(run({}), Screen::Main);
  // The replies reach the clock in one fixed form: the slashes become a year-first date, and
  // "10.30" becomes 10:30:00 with the missing seconds as zero. Setting the start time above is not
  // counted as a request.
  EXPECT_EQ(h.clock.setRequests, (std::vector<std::string>{"date 2026-06-21", "time 10:30:00"}));
  EXPECT_EQ(trimmedRow(h.screen, 19), "");
}

TEST_F(DataSettingsPage, RefusedTimeIsShownUntilTheNextKey) {
  h.clock.set({2026, 6, 21, 10, 0, 0});
  h.clock.refuseWith("permission denied");
  std::vector<std::string> promptRow;
  // The next key wipes the reason off the screen, so it can't be found there after the run.
  // Recording row 19 at each poll catches it while it is up.
  h.host.onPoll = [&] { promptRow.push_back(trimmedRow(h.screen, 19)); };
  h.host.pushKey("t");
  h.host.pushText("11:00:00\r");
  // z has no entry on this page, so it serves as a next key that changes nothing else.
  h.host.pushKey("z");
  h.host.pushKey(kEscKey);
  EXPECT_EQ(run({}), Screen::Main);

  const std::string reason = "         Clock not set: permission denied";
  EXPECT_NE(std::find(promptRow.begin(), promptRow.end(), reason), promptRow.end());
  EXPECT_EQ(trimmedRow(h.screen, 19), "");
  const ClockReading now = h.clock.now();
  EXPECT_EQ(now.hour, 10);
  EXPECT_EQ(now.minute, 0);
}

TEST_F(DataSettingsPage, UnreadableDateLeavesTheClockAlone) {
  h.host.pushKey("d");
  h.host.pushText("21.06.2026\r");
  // No value comes back because the page is still waiting for a key with the reason on show, which
  // is why row 19 can be read directly afterwards.
  EXPECT_EQ(run({}), std::nullopt);
  EXPECT_TRUE(h.clock.setRequests.empty());
  EXPECT_EQ(trimmedRow(h.screen, 19), "         Clock not set: give the date as mm-dd-yyyy");
}

TEST_F(DataSettingsPage, FirstStartToTheSunAndBackIsSavedAtExit) {
  // No settings file and no element file: both message pages, then this page.
  Headless fresh;
  Program p{fresh.platform()};
  std::vector<std::string> titles;
  fresh.host.onPoll = [&] { titles.push_back(trimmedRow(fresh.screen, 4)); };
  // The two Enters pass the message pages, then 4 and SUN name the satellite and open the element
  // display. Enter and Esc lead back to the main screen, and F7 ends the program.
  push(fresh.host, {"\r", "\r", "4", "SUN\r", "\r", kEscKey, extendedKey(scan::F7)});
  EXPECT_EQ(runProgram(p), 0);
  EXPECT_EQ(p.settings.satelliteName, "SUN");
  EXPECT_EQ(textAt(fresh.screen, 3, 69, 3), "SUN");  // the main screen it left from
  EXPECT_NE(std::find(titles.begin(), titles.end(), "         *****    Data   Settings         *****"),
            titles.end());
  // Must come after runProgram has returned, since the settings are saved at exit. The relative
  // name is looked up in the fixture's working folder.
  std::ifstream saved("ky_pz1.dat", std::ios::binary);
  ASSERT_TRUE(saved.is_open());
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a string.
  const std::string line((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(line.find("\"SUN\""), std::string::npos) << line;
}

}  // namespace
}  // namespace ky
