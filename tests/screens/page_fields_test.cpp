// SPDX-License-Identifier: GPL-3.0-or-later
// The settings pages and the element display with the replies operators
// really type: long paths and names, refused replies, values too wide for
// their masks. No field may be written over by another, and what the page
// shows must be the value as it now is.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/working_folder.h"
#include "platform/headless.h"
#include "format/utf8_text.h"
#include "platform/code_page.h"
#include "screens/data_settings.h"
#include "screens/element_update_page.h"
#include "screens/equipment.h"
#include "screens/equipment_radio.h"
#include "screens/element_display.h"
#include "state/program.h"
#include "format/field_room.h"
#include "text/line_prompt.h"

namespace ky {
namespace {

// The marks as the screen's cells hold them.
const std::string kEnd = pageCodesOf(kCutEndMark), kFront = pageCodesOf(kCutFrontMark);
// At 30 characters this is longer than the room on either row that shows the path, so both have to
// cut it.
const std::string kLongPath = "element_files/amateur/nasa.all";

// The two settings pages on the parts the shell hands them.
Screen dataSettingsPage(Program& program) { return runDataSettings(program.platform, program.settings); }
Screen equipmentPage(Program& program) { return runEquipment(program.platform, program.settings, program.equipment); }

// Row and column count from 1, as on the screen. Trailing blanks in the text are compared too.
struct Label {
  int row, column;
  std::string text;
};

// Every fixed text of the F4 page at its row and column.
// Row 18 of the F4 page for a satellite without a transmitter chosen.
const std::string kNoTransmitterRow = std::string(44, ' ') + "Transmitter: none";

const std::vector<Label> kDataSettingsLabels = {
    {4, 10, "*****    Data   Settings         *****   "},
    {8, 10, "Gnd QTH:"},
    {10, 10, "1. LA:"},
    {10, 28, "deg N"},
    {11, 10, "2. LO:"},
    {11, 28, "deg E"},
    {12, 10, "3. HT:"},
    {12, 28, "m"},
    {8, 45, "SAT:"},
    {10, 45, "4. Name:    "},
    {11, 45, "5. NORAD file: "},
    {12, 45, "<f> Transmitters: "},
    {13, 45, "6. Down freq. "},
    {13, 66, "MHz"},
    {14, 45, "7. Up   freq. "},
    {14, 66, "MHz"},
    {16, 45, "8. See  "},
    {17, 45, "9. See  "},
    {18, 45, "Transmitter: "},
    {21, 44, "<d> Change date"},
    {22, 44, "<t> Change time"},
    {23, 44, "<u> Update NORAD file"},
    {24, 10, "SAT.name is case sensitive, but can be cut."},
    {25, 10, "NORAD file: 2-line data format"},
    {26, 10, "Time in UTC"},
    {28, 10, "<esc>  back"},
};

const std::vector<Label> kEquipmentLabels = {
    {4, 10, "*****   Rotator  control and  Doppler correction   *****   "},
    {8, 10, "Resting position:"},
    {10, 10, "1. EL:"},
    {11, 10, "2. AZ:"},
    {13, 10, "<s> status:"},
    {8, 45, "Rotator limits:"},
    {10, 45, "3. ELmax:"},
    {11, 45, "4. ELmin:"},
    {13, 45, "5. AZmax:"},
    {14, 45, "6. AZmin:"},
    {16, 45, "7. step:"},
    {19, 45, "Doppler correction:"},
    {21, 45, "8. Corr. step:"},
    {22, 45, "9. Meter scale: +-"},
    {24, 10, "<d> Doppler test"},
    {26, 10, "<r> Rotator test"},
    {28, 10, "<esc>  back"},
};

// Compares just as many columns as the label has. It finds a label written over, but not leftovers
// beside it, so the tests check the blank parts themselves.
void expectLabels(const Framebuffer& screen, const std::vector<Label>& labels) {
  for (const Label& label : labels) {
    EXPECT_EQ(textAt(screen, label.row, label.column, label.text.size()), label.text)
        << "row " << label.row << ", column " << label.column;
  }
}

// The keys are handed over one per key wait, so a reply may be longer than
// the key queue; `observe` sees the page at every wait.
class Pages : public ::testing::Test {
 protected:
  Pages() {
    StationSettings& s = program.settings;
    s.latitudeDeg = 65.05f;
    s.longitudeDeg = 25.5f;
    s.heightM = 120;
    s.satelliteName = "AO-7";
    s.elementFileName = "nasa.all";
    s.downlinkMHz = 435.3f;
    s.uplinkMHz = 145.9f;
    s.lptAddress = 888;
    // observe runs before the next key is handed over, so it sees the page as the previous key
    // left it, and script.size() still counts the key about to be given: 1 means the last one.
    // With an empty script nothing is pushed, and the wait ends in HeadlessScriptEnded.
    h.host.onPoll = [this] {
      if (observe) observe();
      if (!script.empty()) {
        h.host.pushKey(script.front());
        script.pop_front();
      }
    };
  }

  void key(const KeyCode& code) { script.push_back(code); }
  void reply(std::string_view text) {
    for (char c : text) script.push_back(KeyCode(1, c));
    script.push_back(KeyCode(1, kEnter));
  }
  // Runs a page on the script; no value when the script ends inside it.
  std::optional<Screen> run(Screen (*page)(Program&)) {
    // When the script ends inside the page, the screen stays as it was at that last wait. Tests
    // that leave out the closing Esc use this to look at the page after a reply.
    try {
      return page(program);
    } catch (const HeadlessScriptEnded&) {
      return std::nullopt;
    }
  }
  // Runs to the end of the row with its trailing blanks: from column 45 of 80 that is 36
  // characters, so an expected string has to spell out the blanks as well.
  std::string from(int row, int column) const { return h.screen.rowText(row).substr(std::size_t(column - 1)); }

  // Members are built in this order and destroyed in reverse, so the folder is there before the
  // platform and the program and outlasts both.
  WorkingFolder directory;
  Headless h;
  Program program{h.platform()};
  std::deque<KeyCode> script;
  std::function<void()> observe;
};

TEST_F(Pages, LongPathKeepsTheHeightAndShowsItsEnd) {
  key("5");
  reply(kLongPath);
  key("3");
  reply("321");
  key(KeyCode(1, kEsc));
  ASSERT_EQ(run(dataSettingsPage), Screen::Main);
  EXPECT_EQ(program.settings.elementFileName, kLongPath);  // whole, as it is saved
  EXPECT_EQ(program.settings.heightM, 321.0f);
  EXPECT_EQ(textAt(h.screen, 12, 10, 22), "3. HT:        321 m   ");
  EXPECT_EQ(from(11, 45), "5. NORAD file: " + kFront + "les/amateur/nasa.all");
  EXPECT_EQ(from(16, 45), "8. See  " + kFront + "files/amateur/nasa.all data");
  expectLabels(h.screen, kDataSettingsLabels);
  EXPECT_EQ(trimmedRow(h.screen, 18), kNoTransmitterRow);
  EXPECT_EQ(trimmedRow(h.screen, 19), "");
}

TEST_F(Pages, LongNamesAreCutWithinTheirRows) {
  struct Case {
    std::string name, nameRow, seeRow;
  };
  const Case cases[] = {
      {"AO-7", "4. Name:    AO-7" + std::string(20, ' '), "9. See  AO-7 data in Amsat form     "},
      {"ISS (ZAR", "4. Name:    ISS (ZAR" + std::string(16, ' '), "9. See  ISS (ZAR data in Amsat form "},
      {"ISS (ZARYA)", "4. Name:    ISS (ZARYA)" + std::string(13, ' '),
       "9. See  ISS (ZAR" + kEnd + " data in Amsat form"},
      {"ISS (ZARYA) WITH A NAME OF 35 CHARS", "4. Name:    ISS (ZARYA) WITH A NAME" + kEnd,
       "9. See  ISS (ZAR" + kEnd + " data in Amsat form"},
  };
  for (const Case& c : cases) {
    Headless fresh;
    Program p{fresh.platform()};
    p.settings = program.settings;
    p.settings.satelliteName = c.name;
    fresh.host.pushKey(KeyCode(1, kEsc));
    ASSERT_EQ(runDataSettings(p.platform, p.settings), Screen::Main);
    EXPECT_EQ(textAt(fresh.screen, 10, 45, 36), c.nameRow) << c.name;
    EXPECT_EQ(textAt(fresh.screen, 17, 45, 36), c.seeRow) << c.name;
    EXPECT_EQ(trimmedRow(fresh.screen, 18), kNoTransmitterRow) << c.name;
    expectLabels(fresh.screen, kDataSettingsLabels);
    EXPECT_EQ(p.settings.satelliteName, c.name);
  }
}

TEST_F(Pages, AShorterNameOrPathCoversTheLongerOne) {
  program.settings.satelliteName = "ISS (ZARYA) WITH A LONG NAME";
  program.settings.elementFileName = kLongPath;
  key("5");
  reply("a.tle");
  key(KeyCode(1, kEsc));
  ASSERT_EQ(run(dataSettingsPage), Screen::Main);
  EXPECT_EQ(from(11, 45), "5. NORAD file: a.tle" + std::string(16, ' '));
  EXPECT_EQ(from(16, 45), "8. See  a.tle data" + std::string(18, ' '));
}

// A latitude of 1e38 and a downlink of 2401234.5 held (the page takes
// neither, a record may), then .5 and 145.5 typed: each row always reads as
// the value now stored, all its other columns blank.
TEST_F(Pages, WideValuesStayInTheirFieldsAndLeaveNothingBehind) {
  std::vector<std::string> latitudeRows, downlinkRows;
  observe = [&] {
    latitudeRows.push_back(from(10, 1));
    downlinkRows.push_back(from(13, 1));
  };
  program.settings.latitudeDeg = 1e38f;
  program.settings.downlinkMHz = 2401234.5;
  key("1");
  reply(".5");
  key("6");
  reply("145.5");
  key(KeyCode(1, kEsc));
  ASSERT_EQ(run(dataSettingsPage), Screen::Main);
  EXPECT_EQ(program.settings.latitudeDeg, 0.5f);
  EXPECT_EQ(program.settings.downlinkMHz, 145.5f);
  const std::string name = "4. Name:    AO-7" + std::string(20, ' ');
  const std::string blank9(9, ' '), blank11(11, ' '), blank19(19, ' ');
  EXPECT_NE(std::find(latitudeRows.begin(), latitudeRows.end(),
                      blank9 + "1. LA: %99999996" + kEnd + " deg N" + blank11 + ' ' + name),
            latitudeRows.end());
  EXPECT_NE(std::find(downlinkRows.begin(), downlinkRows.end(),
                      std::string(44, ' ') + "6. Down freq. %2401" + kEnd + " MHz " + std::string(11, ' ')),
            downlinkRows.end());
  EXPECT_EQ(from(10, 1), blank9 + "1. LA:     0.5000 deg N" + blank11 + ' ' + name);
  EXPECT_EQ(from(13, 1), std::string(44, ' ') + "6. Down freq.    146 MHz " + std::string(11, ' '));
  expectLabels(h.screen, kDataSettingsLabels);
}

// However many replies are refused, the page keeps its title and fields in
// place, shows "Redo from start" while it asks again, and afterwards holds
// no old prompt, reply or refusal.
TEST_F(Pages, RefusedRepliesNeitherScrollNorLeaveDebris) {
  struct Case {
    const char* what;
    Screen (*page)(Program&);
    KeyCode key;
    std::string promptText;
    std::vector<Label> labels;
  };
  const Case cases[] = {
      {"F4 latitude", dataSettingsPage, "1", "Latitude /deg? ", kDataSettingsLabels},
      {"F3 port address", equipmentPage, "l", "LPT address (dec)? ", kEquipmentLabels},
      {"F3 meter scale", equipmentPage, "9", "Meter scale +/- kHz ? ", kEquipmentLabels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless fresh;
    Program p{fresh.platform()};
    p.settings = program.settings;
    std::deque<KeyCode> keys{c.key};
    for (const char* bad : {"9x", "x", "1,5", "--1", "0x10", "12a", "1e999", "abc"}) {
      for (const char* ch = bad; *ch; ++ch) keys.push_back(KeyCode(1, *ch));
      keys.push_back(KeyCode(1, kEnter));
    }
    for (char ch : std::string("50")) keys.push_back(KeyCode(1, ch));
    keys.push_back(KeyCode(1, kEnter));
    keys.push_back(KeyCode(1, kEsc));
    int asksAfterRefusal = 0;
    bool titleAlwaysThere = true;
    fresh.host.onPoll = [&] {
      titleAlwaysThere = titleAlwaysThere && textAt(fresh.screen, 4, 10, 5) == "*****";
      if (textAt(fresh.screen, 20, 10, 15) == "Redo from start" &&
          textAt(fresh.screen, 19, 10, 35) == fillRoom(c.promptText, 35)) {
        ++asksAfterRefusal;
      }
      if (!keys.empty()) {
        fresh.host.pushKey(keys.front());
        keys.pop_front();
      }
    };
    ASSERT_EQ(c.page(p), Screen::Main);
    EXPECT_TRUE(titleAlwaysThere);
    EXPECT_EQ(asksAfterRefusal, 8);  // each new ask, at its first key
    expectLabels(fresh.screen, c.labels);
    EXPECT_EQ(textAt(fresh.screen, 19, 10, 35), std::string(35, ' '));
    for (int row : {18, 20, 23, 27, 29, 30}) {
      std::string expected;
      // On F3, row 27 under the address tells where the port output goes.
      if (c.page == equipmentPage && row == kPortStateRow)
        expected = std::string(kPortStateColumn - 1, ' ') + "port on the recording port";
      // On F3, row 23 names the radio that transmits.
      if (c.page == equipmentPage && row == kTransmitRadioRow)
        expected = std::string(kRadioSetupColumn - 1, ' ') + "<t> TX radio: same as RX";
      // On F4, row 18 names the satellite's transmitter.
      if (c.page == dataSettingsPage && row == kChosenTransmitterRow) expected = kNoTransmitterRow;
      // On F4, row 23 under the clock keys holds the element-file key.
      if (c.page == dataSettingsPage && row == kUpdateKeyRow)
        expected = std::string(kUpdateKeyColumn - 1, ' ') + "<u> Update NORAD file";
      EXPECT_EQ(trimmedRow(fresh.screen, row), expected) << row;
    }
    EXPECT_EQ(screenText(fresh.screen).find("Redo"), std::string::npos);
    EXPECT_EQ(screenText(fresh.screen).find("? "), std::string::npos);
  }
}

// On F3 the prompt shares its row with "Doppler correction:" at column 45:
// a long reply shows its end left of it, and the label is never covered.
TEST_F(Pages, EquipmentRepliesStayLeftOfTheDopplerHeading) {
  bool headingAlwaysThere = true;
  std::string promptRow;
  observe = [&] {
    headingAlwaysThere = headingAlwaysThere && textAt(h.screen, 19, 45, 19) == "Doppler correction:";
    if (script.size() == 1) promptRow = textAt(h.screen, 19, 10, 35);
  };
  StationSettings& s = program.settings;
  s.elevationMinDeg = 0;
  s.elevationMaxDeg = 90;
  s.restElevationDeg = 10;
  key("1");
  reply(std::string(40, '0') + "45");
  key("l");
  reply(std::string(40, '0') + "632");
  ASSERT_EQ(run(equipmentPage), std::nullopt);
  EXPECT_TRUE(headingAlwaysThere);
  EXPECT_EQ(s.restElevationDeg, 45.0f);
  EXPECT_EQ(s.lptAddress, 632);
  EXPECT_EQ(promptRow, "LPT address (dec)? " + kFront + "00000000000632 ");  // before its Enter; the cursor last
  EXPECT_EQ(textAt(h.screen, 19, 10, 35), std::string(35, ' '));
}

TEST_F(Pages, UplinkRefusalGoesBelowTheHint) {
  std::vector<std::string> hintRows, redoRows;
  observe = [&] {
    hintRows.push_back(trimmedRow(h.screen, 20));
    redoRows.push_back(textAt(h.screen, 21, 1, 40));
  };
  key("7");
  reply("-x");
  reply("-145.9");
  key(KeyCode(1, kEsc));
  ASSERT_EQ(run(dataSettingsPage), Screen::Main);
  EXPECT_EQ(program.settings.uplinkMHz, -145.9);
  // While asked again: the hint on row 20, the refusal on row 21.
  ASSERT_GE(hintRows.size(), 5u);
  EXPECT_EQ(hintRows[4], "         As negative if transponder inverting");
  EXPECT_EQ(redoRows[4], "         Redo from start: +-300000 MHz  ");
  EXPECT_EQ(trimmedRow(h.screen, 20), "");
  EXPECT_EQ(textAt(h.screen, 21, 1, 43), std::string(43, ' '));
  EXPECT_EQ(textAt(h.screen, 21, 44, 15), "<d> Change date");
}

TEST_F(Pages, ReplyLongerThanItsRowIsTakenWholeAndShowsItsEnd) {
  const std::string path = "/home/operator/" + std::string(60, 'd') + "/keps/" + std::string(80, 'e') + "/nasa.all";
  ASSERT_LT(path.size(), kReplyLimit);
  std::string promptRowWhileTyping;
  observe = [&] {
    if (script.size() == 1) promptRowWhileTyping = from(19, 1);  // only Enter is left to type
  };
  key("5");
  reply(path);
  ASSERT_EQ(run(dataSettingsPage), std::nullopt);
  EXPECT_EQ(program.settings.elementFileName, path);
  // "NORAD file     ? " from column 10 leaves columns 27..80 for the reply
  // and the cursor after it.
  EXPECT_EQ(promptRowWhileTyping,
            std::string(9, ' ') + "NORAD file     ? " + kFront + path.substr(path.size() - 52) + " ");
  EXPECT_EQ(from(11, 45), "5. NORAD file: " + kFront + path.substr(path.size() - 20));
  EXPECT_EQ(trimmedRow(h.screen, 19), "");
  EXPECT_EQ(trimmedRow(h.screen, 20), "");
}

TEST_F(Pages, ClockSetIsAnsweredWithTheNewDateAndTimeUntilTheNextKey) {
  h.clock.set({2026, 6, 21, 10, 0, 0});
  std::vector<std::string> promptRows;
  observe = [&] { promptRows.push_back(trimmedRow(h.screen, kPromptRow)); };
  key("d");
  reply("12-31-2026");
  key("z");
  key("t");
  reply("23:59:30");
  key(KeyCode(1, kEsc));
  ASSERT_EQ(run(dataSettingsPage), Screen::Main);
  EXPECT_EQ(h.clock.setRequests, (std::vector<std::string>{"date 2026-12-31", "time 23:59:30"}));
  const auto shown = [&](const std::string& text) {
    return std::count(promptRows.begin(), promptRows.end(), "         " + text);
  };
  EXPECT_EQ(shown("Clock set: 2026-12-31 10:00:00 UTC"), 1);  // gone at the "z"
  EXPECT_EQ(shown("Clock set: 2026-12-31 23:59:30 UTC"), 1);
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow), "");
}

TEST_F(Pages, SunShowsNoIdentityOfTheSatelliteBefore) {
  LoadedSatellite iss{{}, {}, {}, Ephemeris::sgp4({}, "", "")};  // an ISS set in force
  iss.elements.catalogNumber = 25544;
  iss.elements.epochPacked = 24356.5238129;
  iss.elements.elementSetNumber = 999;
  program.satellite = iss;
  program.settings.satelliteName = "sun";
  h.host.pushText("\r");
  ASSERT_EQ(runElementDisplay(program.platform, program.settings), Screen::DataSettings);
  EXPECT_EQ(textAt(h.screen, 7, 5, 17), "Cat.no      ---- ");
  EXPECT_EQ(trimmedRow(h.screen, 8), "    Epoch time  ----");
  EXPECT_EQ(trimmedRow(h.screen, 9), "    Elem.set    ----");
  EXPECT_EQ(trimmedRow(h.screen, 10), "    Inclination   23.4400 deg");
  for (const char* other : {"25544", "24356", "999"}) EXPECT_EQ(screenText(h.screen).find(other), std::string::npos);
}

TEST_F(Pages, ElementDisplayCutsFileLinesAtTheRowEnd) {
  const std::string line1 = "1 07530U 74089B   24356.52381294 -.00000035  00000-0  24105-3 0  9991";
  const std::string line2 = "2 07530 101.9822 338.6004 0012310 162.6329 289.3405 12.53679011281530";
  const std::string nameLine = "XO-99 " + std::string(80, '*');
  directory.put("long.tle", nameLine + "\n" + line1 + std::string(20, ' ') + "junk\n" + line2 + "\n");
  program.settings.satelliteName = "XO-99";
  program.settings.elementFileName = "long.tle";
  h.host.pushText("\r");
  ASSERT_EQ(runElementDisplay(program.platform, program.settings), Screen::DataSettings);
  EXPECT_EQ(program.settings.satelliteName, "XO-99");
  EXPECT_EQ(from(2, 5), "XO-99" + std::string(71, ' '));
  EXPECT_EQ(from(3, 5), (line1 + std::string(20, ' ')).substr(0, 75) + kEnd);
  EXPECT_EQ(from(4, 5), line2 + std::string(7, ' '));
  EXPECT_EQ(trimmedRow(h.screen, 5), "");
  EXPECT_EQ(textAt(h.screen, 7, 5, 17), "Cat.no      7530 ");
}

}  // namespace
}  // namespace ky
