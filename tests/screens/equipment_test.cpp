// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/equipment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/screen_text.h"
#include "platform/headless.h"
#include "support/until_keys_end.h"
#include "state/program.h"

namespace ky {
namespace {

const KeyCode kEscKey{kEsc};
const KeyCode kEnterKey{kEnter};

class EquipmentPage : public ::testing::Test {
 protected:
  EquipmentPage() {
    StationSettings& s = program.settings;
    s.lptAddress = 888;
    s.restElevationDeg = 45;
    s.restAzimuthDeg = 180;
    s.elevationMinDeg = 0;
    s.elevationMaxDeg = 90;
    s.azimuthMinDeg = 0;
    s.azimuthMaxDeg = 360;
    s.rotatorStepDeg = 5;
    s.dopplerStepHz = 10;
    // The setting is the full width of the scale and the page shows half of it: 20 is drawn as "+-
    // 10 kHz".
    s.meterSpanKHz = 20;
    s.rotatorEnabled = 1;
    // Looks at the screen on every poll and keeps a hit, because the message is erased once a good
    // reply is taken and the final screen can't show it.
    h.host.onPoll = [this] { sawRedo = sawRedo || screenShows("Redo from start"); };
  }

  std::optional<Screen> run(const std::vector<KeyCode>& keys) {
    for (const KeyCode& key : keys) h.host.pushKey(key);
    return untilKeysEnd([&] { return runEquipment(program.platform, program.settings, program.equipment); });
  }

  // One typed entry: the key, the reply and Enter, then Esc.
  std::optional<Screen> enter(const KeyCode& key, std::string_view reply) {
    // The order matters: the key opens the prompt, the text is its reply, and run adds the Enter
    // that ends the reply and the Esc that leaves the page.
    h.host.pushKey(key);
    h.host.pushText(reply);
    return run({kEnterKey, kEscKey});
  }

  // A key that asks two values in turn, each reply ended with Enter, then Esc.
  std::optional<Screen> enterBoth(const KeyCode& key, std::string_view first, std::string_view second) {
    h.host.pushKey(key);
    h.host.pushText(first);
    h.host.pushKey(kEnterKey);
    h.host.pushText(second);
    return run({kEnterKey, kEscKey});
  }

  bool screenShows(std::string_view text) const { return showsText(h.screen, text); }

  Headless h;
  Program program{h.platform()};
  bool sawRedo = false;  // "Redo from start" was on the page at some key wait
};

TEST_F(EquipmentPage, EntryDrawsThePageWithEveryMask) {
  ASSERT_EQ(run({kEscKey}), Screen::Main);
  const Framebuffer& s = h.screen;
  const Rgb6 background = s.palette(0);
  EXPECT_EQ(background.red, 0);
  EXPECT_EQ(background.green, 0);
  EXPECT_EQ(background.blue, 40);

  const std::string title = "*****   Rotator  control and  Doppler correction   *****   ";
  EXPECT_EQ(textAt(s, 4, 10, title.size()), title);
  EXPECT_EQ(s.cellAt(4, 10).colour, 14);
  EXPECT_EQ(textAt(s, 24, 10, 16), "<d> Doppler test");
  EXPECT_EQ(s.cellAt(24, 10).colour, 7);
  EXPECT_EQ(textAt(s, 26, 10, 16), "<r> Rotator test");
  EXPECT_EQ(textAt(s, 28, 10, 11), "<esc>  back");

  EXPECT_EQ(textAt(s, 8, 10, 17), "Resting position:");
  EXPECT_EQ(textAt(s, 10, 10, 16), "1. EL:    45 deg");
  EXPECT_EQ(textAt(s, 11, 10, 16), "2. AZ:   180 deg");
  EXPECT_EQ(textAt(s, 13, 10, 22), "<s> status: enabled   ");
  EXPECT_EQ(textAt(s, 8, 45, 15), "Rotator limits:");
  EXPECT_EQ(textAt(s, 10, 45, 19), "3. ELmax:    90 deg");
  EXPECT_EQ(textAt(s, 11, 45, 19), "4. ELmin:     0 deg");
  EXPECT_EQ(textAt(s, 13, 45, 19), "5. AZmax:   360 deg");
  EXPECT_EQ(textAt(s, 14, 45, 19), "6. AZmin:     0 deg");
  EXPECT_EQ(textAt(s, 16, 45, 19), "7. step:      5 deg");
  EXPECT_EQ(textAt(s, 19, 45, 19), "Doppler correction:");
  EXPECT_EQ(textAt(s, 21, 45, 26), "8. Corr. step:      10  Hz");
  EXPECT_EQ(textAt(s, 22, 45, 26), "9. Meter scale: +-  10 kHz");
  EXPECT_EQ(textAt(s, 26, 44, 20), "<l> LPT:        888 ");
  // Drawing the page must not touch the port, even with the rotator enabled and an address set.
  EXPECT_TRUE(h.port.events().empty());
}

// The elevation limits are part of each case because ELmax, ELmin and the resting elevation are
// held against them. The pointer to member lets one test body check whichever setting the key
// changes.
struct EntryCase {
  const char* name;
  float elevationMinDeg, elevationMaxDeg;  // limits before the entry
  const char* key;
  const char* reply;
  float StationSettings::*field;
  float stored;
  int row, column;
  const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EntryCase. A failure then prints the case's name in place of the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EquipmentEntries : public EquipmentPage, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EquipmentEntries, StoresTheReplyAndBringsItIntoRange) {
  const EntryCase& c = GetParam();
  program.settings.elevationMinDeg = c.elevationMinDeg;
  program.settings.elevationMaxDeg = c.elevationMaxDeg;
  ASSERT_EQ(enter(c.key, c.reply), Screen::Main);
  // The stored value and the drawn one are checked apart because they can differ: a resting
  // azimuth of 271.6 is stored as typed and shown as 272.
  EXPECT_FLOAT_EQ(program.settings.*(c.field), c.stored);
  const std::string shown = c.shown;
  EXPECT_EQ(textAt(h.screen, c.row, c.column, shown.size()), shown);
  // The prompt row is cleared from column 10 to 44 only, since "Doppler correction:" begins at
  // column 45 of the same row.
  EXPECT_EQ(textAt(h.screen, 19, 10, 35), std::string(35, ' '));  // prompt row cleared
}

INSTANTIATE_TEST_SUITE_P(
    Table, EquipmentEntries,
    ::testing::Values(
        EntryCase{"ElMaxAbove90", 0, 90, "3", "120", &StationSettings::elevationMaxDeg, 90, 10, 45,
                  "3. ELmax:    90 deg"},
        EntryCase{"AzMinBelow0", 0, 90, "6", "-5", &StationSettings::azimuthMinDeg, 0, 14, 45,
                  "6. AZmin:     0 deg"},
        EntryCase{"ElMaxBelowElMin", 10, 90, "3", "5", &StationSettings::elevationMaxDeg, 10, 10, 45,
                  "3. ELmax:    10 deg"},
        EntryCase{"ElMaxEmptyKeepsIt", 10, 90, "3", "", &StationSettings::elevationMaxDeg, 90, 10, 45,
                  "3. ELmax:    90 deg"},
        EntryCase{"ElMinAboveElMax", 0, 30, "4", "40", &StationSettings::elevationMinDeg, 30, 11, 45,
                  "4. ELmin:    30 deg"},
        EntryCase{"RestElAboveLimit", 10, 80, "1", "85", &StationSettings::restElevationDeg, 80, 10, 10,
                  "1. EL:    80 deg"},
        EntryCase{"RestElBelowLimit", 10, 80, "1", "0", &StationSettings::restElevationDeg, 10, 10, 10,
                  "1. EL:    10 deg"},
        EntryCase{"RestAzWithinLimits", 0, 90, "2", "271.6", &StationSettings::restAzimuthDeg, 271.6f,
                  11, 10, "2. AZ:   272 deg"},
        EntryCase{"MeterHalfBelow1", 0, 90, "9", "0.5", &StationSettings::meterSpanKHz, 2, 22, 45,
                  "9. Meter scale: +-   1 kHz"},
        EntryCase{"MeterAbove100", 0, 90, "9", "250", &StationSettings::meterSpanKHz, 200, 22, 45,
                  "9. Meter scale: +- 100 kHz"},
        EntryCase{"MeterEmptyKeepsIt", 0, 90, "9", "", &StationSettings::meterSpanKHz, 20, 22, 45,
                  "9. Meter scale: +-  10 kHz"},
        EntryCase{"CorrectionStepAbove100", 0, 90, "8", "150", &StationSettings::dopplerStepHz, 100,
                  21, 45, "8. Corr. step:     100  Hz"},
        EntryCase{"RotatorStepAbove90", 0, 90, "7", "91", &StationSettings::rotatorStepDeg, 90, 16, 45,
                  "7. step:     90 deg"},
        EntryCase{"AzMaxAbove360", 0, 90, "5", "1e3", &StationSettings::azimuthMaxDeg, 360, 13, 45,
                  "5. AZmax:   360 deg"}),
    [](const ::testing::TestParamInfo<EntryCase>& testCase) { return std::string(testCase.param.name); });

// With a Hamlib rotator the limits are in the rotator's own degrees: a
// 450-degree rotator, a -180..180 controller, a flip over the zenith.
TEST_F(EquipmentPage, WithAHamlibRotatorTheLimitsReachTheRotatorsOwnRange) {
  program.settings.rotatorAddress = "localhost:4533";  // never connected here
  ASSERT_EQ(enter("5", "450"), Screen::Main);
  ASSERT_EQ(enter("6", "-180"), Screen::Main);
  // Still bounded, but at 180, since a rotator that flips over the zenith counts elevation past
  // 90.
  ASSERT_EQ(enter("3", "200"), Screen::Main);
  EXPECT_EQ(program.settings.azimuthMaxDeg, 450);
  EXPECT_EQ(program.settings.azimuthMinDeg, -180);
  EXPECT_EQ(program.settings.elevationMaxDeg, 180);
  EXPECT_EQ(textAt(h.screen, 13, 45, 19), "5. AZmax:   450 deg");
  EXPECT_EQ(textAt(h.screen, 14, 45, 19), "6. AZmin:  -180 deg");

  program.settings.rotatorAddress.clear();  // the parallel port: its converters span 0..360 and 0..90
  // The same replies as above now stop at 360 and 90: the range is chosen by the address held when
  // the reply is given.
  ASSERT_EQ(enter("5", "450"), Screen::Main);
  ASSERT_EQ(enter("3", "200"), Screen::Main);
  EXPECT_EQ(program.settings.azimuthMaxDeg, 360);
  EXPECT_EQ(program.settings.elevationMaxDeg, 90);
}

// With a rotator address "b" asks for the antenna's beamwidth and "v" for
// the rotator's two speeds, each brought into its range; without one the
// keys do nothing and the rows stay blank.
TEST_F(EquipmentPage, TheBeamwidthAndTheSpeedsAreAskedOnlyWithARotatorAddress) {
  ASSERT_EQ(enter("b", "5"), Screen::Main);
  ASSERT_EQ(enterBoth("v", "1", "1"), Screen::Main);
  EXPECT_EQ(program.settings.beamwidthDeg, 30);
  EXPECT_EQ(program.settings.azimuthSpeedDegS, 6);
  EXPECT_EQ(program.settings.elevationSpeedDegS, 6);
  EXPECT_EQ(trimmedRow(h.screen, 15), "");
  EXPECT_EQ(textAt(h.screen, 16, 1, 44), std::string(44, ' '));

  program.settings.rotatorAddress = "localhost:4533";  // never connected here
  ASSERT_EQ(enter("b", "500"), Screen::Main);
  EXPECT_EQ(program.settings.beamwidthDeg, 180);
  EXPECT_EQ(textAt(h.screen, 15, 10, 24), "<b> beamwidth:   180 deg");
  ASSERT_EQ(enter("b", "0"), Screen::Main);
  EXPECT_EQ(program.settings.beamwidthDeg, 1);

  // Both speeds in turn; an empty reply keeps the first.
  ASSERT_EQ(enterBoth("v", "", "200"), Screen::Main);
  EXPECT_EQ(program.settings.azimuthSpeedDegS, 6);
  EXPECT_EQ(program.settings.elevationSpeedDegS, 90);
  ASSERT_EQ(enterBoth("v", "0", "2.5"), Screen::Main);
  EXPECT_FLOAT_EQ(program.settings.azimuthSpeedDegS, 0.1f);
  EXPECT_FLOAT_EQ(program.settings.elevationSpeedDegS, 2.5f);
  EXPECT_EQ(textAt(h.screen, 16, 10, 28), "<v> speed:  0.1 /  2.5 deg/s");
  EXPECT_EQ(textAt(h.screen, 16, 45, 7), "7. step");
}

// Esc at the first of "v"'s two prompts leaves them both: the second is
// not asked, and both speeds stay.
TEST_F(EquipmentPage, EscAtTheAzimuthSpeedAsksNoElevationSpeed) {
  program.settings.rotatorAddress = "localhost:4533";  // never connected here
  h.host.pushKey("v");
  h.host.pushText("12");
  h.host.pushKey(kEscKey);
  // The script ends at the page's own key wait, not at a second prompt.
  EXPECT_THROW(runEquipment(program.platform, program.settings, program.equipment), HeadlessScriptEnded);
  EXPECT_EQ(textAt(h.screen, 19, 10, 35), std::string(35, ' '));
  EXPECT_EQ(program.settings.azimuthSpeedDegS, 6);
  EXPECT_EQ(program.settings.elevationSpeedDegS, 6);
}

TEST_F(EquipmentPage, ChangingALimitLeavesTheRestingPositionAlone) {
  // 60 will lie above the new ELmax of 30 and must stay there. The resting elevation is brought
  // into the limits when it is typed itself, as the RestEl cases show, and not when a limit moves.
  program.settings.restElevationDeg = 60;
  ASSERT_EQ(enter("3", "30"), Screen::Main);
  EXPECT_FLOAT_EQ(program.settings.elevationMaxDeg, 30);
  EXPECT_FLOAT_EQ(program.settings.restElevationDeg, 60);
}

// "ten" is no number, so the same prompt asks again and takes the next text as its reply, with no
// second press of "8".
TEST_F(EquipmentPage, ABadReplyIsAskedAgainAndTheFieldKeptUntilANumber) {
  h.host.pushKey("8");
  h.host.pushText("ten");
  h.host.pushKey(kEnterKey);
  h.host.pushText("20");
  ASSERT_EQ(run({kEnterKey, kEscKey}), Screen::Main);
  EXPECT_TRUE(sawRedo);
  // The message was seen during the run and must be gone from the page after the good reply.
  EXPECT_FALSE(screenShows("Redo from start"));
  EXPECT_FLOAT_EQ(program.settings.dopplerStepHz, 20);
}

TEST_F(EquipmentPage, EachKeyAsksWithItsPromptOnThePromptRow) {
  // The angles' prompts name the ranges in force: with a Hamlib rotator
  // address the limits are the rotator's own degrees.
  struct Prompt {
    KeyCode key;
    std::string alone, withRotatorAddress;
  };
  const std::vector<Prompt> prompts = {
      {"1", "Resting pos. EL, 0...90 deg? ", "Resting pos. EL, 0...180 deg? "},
      {"2", "Resting pos. AZ, 0...360 deg? ", "Resting pos. AZ, -180...540 deg? "},
      {"3", "ELmax, 0...90 deg? ", "ELmax, 0...180 deg? "},
      {"4", "ELmin, 0...90 deg? ", "ELmin, 0...90 deg? "},
      {"5", "AZmax, 0...360 deg? ", "AZmax, -180...540 deg? "},
      {"6", "AZmin, 0...360 deg? ", "AZmin, -180...540 deg? "},
      {"7", "min. step / deg? ", "min. step / deg? "},
      {"8", "Correction step / Hz ? ", "Correction step / Hz ? "},
      {"9", "Meter scale +/- kHz ? ", "Meter scale +/- kHz ? "},
      {"l", "LPT address (dec)? ", "LPT address (dec)? "},
      {"b", "", "Beamwidth, 1...180 deg? "},
      {"v", "", "AZ speed, 0.1...90 deg/s? "}};
  for (const Prompt& prompt : prompts) {
    for (const bool withAddress : {false, true}) {
      // The reply is never finished, so the prompt stays on the screen.
      Headless fresh;
      Program p{fresh.platform()};
      // An address in neither form opens no link; the limits count as the rotator's all the same.
      if (withAddress) p.settings.rotatorAddress = "no daemon here";
      fresh.host.pushKey(prompt.key);
      EXPECT_THROW(runEquipment(p.platform, p.settings, p.equipment), HeadlessScriptEnded);
      // A key of the rotator's alone asks nothing without its address.
      const std::string& expected = withAddress ? prompt.withRotatorAddress : prompt.alone;
      const std::string shown = expected.empty() ? std::string(30, ' ') : expected;
      EXPECT_EQ(textAt(fresh.screen, 19, 10, shown.size()), shown) << prompt.key << " " << withAddress;
    }
  }
}

TEST_F(EquipmentPage, StatusTogglesAndAHandEditedValueShowsNothingUntilPressed) {
  // Without Esc the keys run out on the page, so this also shows that the toggle is stored and
  // drawn at once, not on leaving.
  ASSERT_EQ(run({"s"}), std::nullopt);
  EXPECT_EQ(program.settings.rotatorEnabled, 0);
  EXPECT_EQ(textAt(h.screen, 13, 10, 22), "<s> status: not in use");
  ASSERT_EQ(run({"s", kEscKey}), Screen::Main);
  EXPECT_EQ(program.settings.rotatorEnabled, 1);
  EXPECT_EQ(textAt(h.screen, 13, 10, 22), "<s> status: enabled   ");

  // 2 is neither of the values the page writes. The status field is blank for it, and the next
  // press gives 0, not 1.
  program.settings.rotatorEnabled = 2;
  ASSERT_EQ(run({kEscKey}), Screen::Main);
  EXPECT_EQ(textAt(h.screen, 13, 10, 22), std::string(22, ' '));
  ASSERT_EQ(run({"s", kEscKey}), Screen::Main);
  EXPECT_EQ(program.settings.rotatorEnabled, 0);
  EXPECT_EQ(textAt(h.screen, 13, 10, 22), "<s> status: not in use");
}

// "a" switches the pass tones (settings value 30, on at first); the line
// under the status says which, and "A" (F7's code) is no toggle but leaves.
TEST_F(EquipmentPage, ATogglesTheAosTonesAndTheLineSaysWhich) {
  ASSERT_EQ(program.settings.aosTones, 1);
  ASSERT_EQ(run({"a"}), std::nullopt);
  EXPECT_EQ(program.settings.aosTones, 0);
  EXPECT_EQ(textAt(h.screen, kAosTonesRow, 10, 19), "<a> AOS tones: off ");
  ASSERT_EQ(run({"a", kEscKey}), Screen::Main);
  EXPECT_EQ(program.settings.aosTones, 1);
  EXPECT_EQ(textAt(h.screen, kAosTonesRow, 10, 19), "<a> AOS tones: on  ");
  program.settings.aosTones = 7;  // a hand-edited file: not on
  ASSERT_EQ(run({"A"}), Screen::Main);
  EXPECT_EQ(program.settings.aosTones, 7);
  EXPECT_EQ(textAt(h.screen, kAosTonesRow, 10, 19), "<a> AOS tones: off ");
  ASSERT_EQ(run({"a", kEscKey}), Screen::Main);
  EXPECT_EQ(program.settings.aosTones, 1);
}

// Plug-in cards sit above 32767: every address from 0 to 65535 is taken and
// shown in five digits.
TEST_F(EquipmentPage, PortAddressTakesWholeNumbersFrom0To65535) {
  h.host.pushKey("l");
  // The prompt stays open after each refusal, so one "l" serves the whole list. -12272 is 53264
  // less 65536, the same 16 bits read as a signed number: it is refused here, while 53264 itself
  // is taken below. "0x378" is refused because the reply is decimal.
  for (const char* refused : {"65536", "-1", "-12272", "3.5", "0x378"}) {
    h.host.pushText(refused);
    h.host.pushKey(kEnterKey);
  }
  h.host.pushText("632");
  ASSERT_EQ(run({kEnterKey, kEscKey}), Screen::Main);
  EXPECT_TRUE(sawRedo);
  EXPECT_FALSE(screenShows("Redo from start"));
  EXPECT_EQ(program.settings.lptAddress, 632);
  EXPECT_EQ(textAt(h.screen, 26, 44, 20), "<l> LPT:        632 ");

  // The shown texts are equally long, with the number set to the right, so a shorter address
  // leaves no digits of a longer one behind.
  for (const auto& [typed, shown] : {std::pair{"53264", "<l> LPT:      53264 "}, std::pair{"65535", "<l> LPT:      65535 "},
                                     std::pair{"0", "<l> LPT:          0 "}}) {
    ASSERT_EQ(enter("l", typed), Screen::Main);
    EXPECT_EQ(program.settings.lptAddress, std::stoi(typed));
    EXPECT_EQ(textAt(h.screen, 26, 44, 20), shown);
  }
  EXPECT_TRUE(h.port.events().empty());
}

// A port that tells where its output goes, as the parallel-port device does.
class TellingPort : public RecordingPort {
 public:
  // Keeps every address it is asked about, in order, and answers with a device for 888 only. A
  // text that starts with "off:" is how it says that output goes nowhere.
  std::string stateText(std::uint16_t base) override {
    asked.push_back(base);
    return base == 888 ? "/dev/parport0" : "off: no port at " + std::to_string(base);
  }
  std::vector<std::uint16_t> asked;
};

// The row under the address says where the output goes, on entry and after
// every new address; asking writes nothing to the port.
TEST_F(EquipmentPage, RowUnderTheAddressShowsThePortState) {
  TellingPort port;
  Program telling{Platform{h.screen, h.host, h.clock, port}};
  telling.settings = program.settings;  // address 888
  h.host.pushKey(kEscKey);
  ASSERT_EQ(runEquipment(telling.platform, telling.settings, telling.equipment), Screen::Main);
  EXPECT_EQ(textAt(h.screen, 27, 44, 37), "port on /dev/parport0" + std::string(16, ' '));

  h.host.pushKey("l");
  h.host.pushText("889\r");
  h.host.pushKey(kEscKey);
  ASSERT_EQ(runEquipment(telling.platform, telling.settings, telling.equipment), Screen::Main);
  EXPECT_EQ(textAt(h.screen, 27, 44, 37), "port off: no port at 889" + std::string(13, ' '));
  EXPECT_EQ(port.asked, (std::vector<std::uint16_t>{888, 888, 889}));
  EXPECT_TRUE(port.events().empty());
  // Nothing else on the page sits on that row.
  EXPECT_EQ(textAt(h.screen, 27, 1, 43), std::string(43, ' '));
}

// The key is pushed alone with no Esc after it, so a screen in next can only come from that key.
struct KeyCase {
  const char* name;
  KeyCode key;
  std::optional<Screen> next;  // none: the key is ignored and the page waits on
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class EquipmentKeys : public EquipmentPage, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EquipmentKeys, LeaveOpenATestPageOrAreIgnored) {
  // A copy from before the key, to show that leaving, opening a test page or pressing an ignored
  // key changes none of the settings compared below.
  const StationSettings before = program.settings;
  EXPECT_EQ(run({GetParam().key}), GetParam().next);
  EXPECT_EQ(program.settings.rotatorEnabled, before.rotatorEnabled);
  EXPECT_EQ(program.settings.lptAddress, before.lptAddress);
  EXPECT_FLOAT_EQ(program.settings.restElevationDeg, before.restElevationDeg);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EquipmentKeys,
    ::testing::Values(KeyCase{"Esc", kEscKey, Screen::Main},
                      KeyCase{"F7", extendedKey(scan::F7), Screen::Main},
                      KeyCase{"CapitalAActsAsF7", "A", Screen::Main},
                      KeyCase{"Space", " ", Screen::Main},
                      KeyCase{"R", "r", Screen::RotatorTest},
                      KeyCase{"D", "d", Screen::DopplerTest},
                      KeyCase{"CapitalD", "D", std::nullopt},
                      KeyCase{"CapitalS", "S", std::nullopt},
                      KeyCase{"F1", extendedKey(scan::F1), std::nullopt},
                      KeyCase{"Zero", "0", std::nullopt},
                      KeyCase{"Enter", kEnterKey, std::nullopt}),
    [](const ::testing::TestParamInfo<KeyCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace ky
