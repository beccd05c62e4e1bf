// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/hardware_tests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"
#include "platform/headless.h"
#include "support/station_model.h"
#include "shell/dispatcher.h"
#include "station/settings_file.h"
#include "format/format_using.h"
#include "hardware/port_output.h"
#include "shell/page_parts.h"

namespace ky {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

const KeyCode kEscKey{kEsc};
const KeyCode kEnterKey{kEnter};
// Given to the program and to the station model alike, so the recorded writes are read relative to
// the address they were sent to.
constexpr std::uint16_t kBase = 888;

// Records like the recording port and lets a test look at the page at every
// pause, which is where the pulse counter can be seen during a run.
class WatchedPort : public Port {
 public:
  explicit WatchedPort(RecordingPort& inner) : inner_(inner) {}
  void write(std::uint16_t address, std::uint8_t value) override { inner_.write(address, value); }
  void pause(microseconds duration) override {
    if (beforePause) beforePause(duration);
    inner_.pause(duration);
    if (onPause) onPause(duration);
  }
  // A port without a device writes nowhere.
  bool isActive() const override { return active; }
  std::string stateText(std::uint16_t base) override {
    return active ? inner_.stateText(base) : "off: no port at " + std::to_string(base);
  }
  std::function<void(microseconds)> beforePause, onPause;
  bool active = true;

 private:
  RecordingPort& inner_;
};

class HardwareTestPage : public ::testing::Test {
 protected:
  HardwareTestPage() {
    program.settings.lptAddress = kBase;
    program.rotator.azimuthCommandDeg = 100;
    program.rotator.elevationCommandDeg = 30;
  }

  template <typename Run>
  std::optional<Screen> run(const std::vector<KeyCode>& keys, Run screen) {
    for (const KeyCode& key : keys) h.host.pushKey(key);
    return untilKeysEnd([&] { return screen(hardwareTestParts(program)); });
  }

  // Replays the whole record from the start on each call, so the counts cover everything sent
  // since the test began.
  StationModel station() const {
    StationModel model;
    model.apply(h.port.events(), kBase);
    return model;
  }

  // The commanded angles as the main loop's last output sent them, before
  // the page; the recording starts after it.
  void sentBefore() {
    sendOutput(hardwareTestParts(program).outputs(), program.rotator, DopplerCode::Hold);
    h.port.clear();
  }

  // Counts exact matches only, so the shorter pauses within a pulse do not disturb the count of
  // the long ones.
  int pausesOf(microseconds duration) const {
    int count = 0;
    for (const RecordingPort::Event& e : h.port.events()) {
      if (e.kind == RecordingPort::Event::Pause && e.duration == duration) ++count;
    }
    return count;
  }

  // The order matters: port wraps h.port, and program is given port in place of the plain
  // recording port.
  Headless h;
  WatchedPort port{h.port};
  Program program{Platform{h.screen, h.host, h.clock, port}};
};

// ---- rotator test ----

// A row's text from texts put at their columns.
std::string inColumns(const std::vector<std::pair<int, std::string>>& texts) {
  std::string row;
  for (const auto& [column, text] : texts) {
    row.resize(std::size_t(column - 1), ' ');
    row += text;
  }
  return row;
}
const std::string kNothingSentRow = inColumns({{10, "AZ: now  none"}, {45, "EL: now   none"}});

TEST_F(HardwareTestPage, RotatorTestPageAndEnteringSendNothing) {
  sentBefore();
  ASSERT_EQ(run({kEscKey}, runRotatorTest), Screen::Main);
  EXPECT_TRUE(h.port.events().empty());
  const Framebuffer& s = h.screen;
  EXPECT_EQ(s.palette(0).blue, 40);
  EXPECT_EQ(textAt(s, 4, 10, 33), "*****   Rotator  test    *****   ");
  EXPECT_EQ(s.cellAt(4, 10).colour, 14);
  EXPECT_EQ(textAt(s, 6, 10, 55), "AZ/EL angles can be given for testing rotator hardware.");
  EXPECT_EQ(s.cellAt(6, 10).colour, 7);
  EXPECT_EQ(textAt(s, 7, 10, 23), "(limits not effective).");
  EXPECT_EQ(textAt(s, 9, 10, 30), "for stepping:   AZ  <- -> keys");
  EXPECT_EQ(textAt(s, 10, 10, 30), "                EL  up/dn keys");
  EXPECT_EQ(textAt(s, 13, 10, 16), "AZ: now  100 deg");
  EXPECT_EQ(textAt(s, 15, 14, 12), "1.   360 deg");
  EXPECT_EQ(textAt(s, 16, 14, 12), "2.   give AZ");
  EXPECT_EQ(textAt(s, 17, 14, 12), "3.     0 deg");
  EXPECT_EQ(textAt(s, 13, 45, 17), "EL: now    30 deg");
  EXPECT_EQ(textAt(s, 15, 49, 12), "4.    90 deg");
  EXPECT_EQ(textAt(s, 16, 49, 12), "5.   give EL");
  EXPECT_EQ(textAt(s, 17, 49, 12), "6.     0 deg");
  EXPECT_EQ(textAt(s, 28, 10, 10), "<esc>  out");
}

// Before any output "now" shows nothing: the command's 100 and 30 degrees
// never went out.
TEST_F(HardwareTestPage, NothingIsShownAsNowBeforeAnythingWentOut) {
  ASSERT_EQ(run({kEscKey}, runRotatorTest), Screen::Main);
  EXPECT_EQ(trimmedRow(h.screen, 13), kNothingSentRow);
}

// A port without a device writes nothing: a command inside the range is
// not shown as "now" either, and the row under it says why.
TEST_F(HardwareTestPage, OnAPortWithoutADeviceNothingIsShownAsSent) {
  port.active = false;
  ASSERT_EQ(run({"2", "2", "5", "0", kEnterKey, "4", kEscKey}, runRotatorTest), Screen::Main);
  EXPECT_FLOAT_EQ(program.rotator.azimuthCommandDeg, 250);  // commanded all the same
  EXPECT_EQ(trimmedRow(h.screen, 13), kNothingSentRow);
  EXPECT_EQ(trimmedRow(h.screen, 14), inColumns({{10, "250 not sent: port off"}, {45, "90 not sent: port off"}}));
}

// One row of the command table: the angles in force before the keys, and those expected at the
// converters and in the program's state afterwards.
struct RotatorCase {
  const char* name;
  float startAzimuthDeg, startElevationDeg;
  std::vector<KeyCode> keys;  // one command (with its reply), then Esc
  float sentAzimuthDeg, sentElevationDeg;
};

// GoogleTest finds this by its name and prints the case name in failure messages instead of the
// raw bytes.
void PrintTo(const RotatorCase& c, std::ostream* os) { *os << c.name; }

class RotatorCommands : public HardwareTestPage,
                        public ::testing::WithParamInterface<RotatorCase> {};

// Each case holds a single command, so exactly one discharge is expected, even where the angle is
// already at its end and does not change.
TEST_P(RotatorCommands, SendTheNewAnglesWithOneDischarge) {
  const RotatorCase& c = GetParam();
  // Limits on the equipment page do not apply here.
  program.settings.elevationMinDeg = 10;
  program.settings.elevationMaxDeg = 80;
  program.settings.azimuthMinDeg = 20;
  program.settings.azimuthMaxDeg = 300;
  // The arrow keys do not use this step: they move by one degree, as from 100 to 101, though 30 is
  // set here.
  program.settings.rotatorStepDeg = 30;
  program.rotator.azimuthCommandDeg = c.startAzimuthDeg;
  program.rotator.elevationCommandDeg = c.startElevationDeg;
  // The last position computed had a shift of 3.5 kHz.
  program.doppler.dopplerRefKHz = 3;
  // A discharge makes the present shift the new reference and clears the correction, so 3 has to
  // become 3.5 and 1.5 has to become 0.
  program.doppler.currentDopplerKHz = 3.5f;
  program.doppler.correctionKHz = 1.5f;

  ASSERT_EQ(run(c.keys, runRotatorTest), Screen::Main);
  const StationModel model = station();
  EXPECT_EQ(model.discharges, 1);
  EXPECT_EQ(model.upPulses, 0);
  EXPECT_EQ(model.downPulses, 0);
  // Full scale is 255, rounded to the nearest step: 100 degrees give 70.83 and so 71, and 30
  // degrees of elevation give 85.
  const int azimuthByte = static_cast<int>(double(c.sentAzimuthDeg) * 255 / 360 + 0.5);
  const int elevationByte = static_cast<int>(double(c.sentElevationDeg) * 255 / 90 + 0.5);
  EXPECT_EQ(model.converterA, azimuthByte);
  EXPECT_EQ(model.converterB, elevationByte);
  EXPECT_FLOAT_EQ(program.rotator.azimuthCommandDeg, c.sentAzimuthDeg);
  EXPECT_FLOAT_EQ(program.rotator.elevationCommandDeg, c.sentElevationDeg);
  EXPECT_FLOAT_EQ(program.doppler.dopplerRefKHz, 3.5f);
  EXPECT_FLOAT_EQ(program.doppler.correctionKHz, 0);
  // The prompt row must be blank again after a reply, a refused one included.
  EXPECT_EQ(textAt(h.screen, 19, 10, 38), std::string(38, ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RotatorCommands,
    ::testing::Values(
        RotatorCase{"FirstCommandSendsChangedStart", 100, 30, {"4", kEscKey}, 100, 90},
        RotatorCase{"Azimuth360", 100, 30, {"1", kEscKey}, 360, 30},
        RotatorCase{"Azimuth0", 100, 30, {"3", kEscKey}, 0, 30},
        RotatorCase{"Elevation0BelowLimit", 100, 30, {"6", kEscKey}, 100, 0},
        RotatorCase{"GivenAzimuth", 100, 30, {"2", "2", "5", "0", kEnterKey, kEscKey}, 250, 30},
        RotatorCase{"GivenAzimuth360", 100, 30, {"2", "3", "6", "0", kEnterKey, kEscKey}, 360, 30},
        // An angle that could not be sent leaves nothing behind.
        RotatorCase{"GivenAzimuthAfterOneNotSent", 100, 30,
                    {"2", "4", "0", "0", kEnterKey, "2", "2", "5", "0", kEnterKey, kEscKey}, 250, 30},
        // A refused reply sends nothing; the angle given after it is sent once.
        RotatorCase{"GivenAzimuthAfterARefusal", 100, 30,
                    {"2", "x", kEnterKey, "2", "5", "0", kEnterKey, kEscKey}, 250, 30},
        RotatorCase{"LeftRaisesAzimuth", 100, 30, {extendedKey(scan::Left), kEscKey}, 101, 30},
        RotatorCase{"RightLowersAzimuth", 100, 30, {extendedKey(scan::Right), kEscKey}, 99, 30},
        RotatorCase{"LeftAt360StaysAndSends", 360, 30, {extendedKey(scan::Left), kEscKey}, 360, 30},
        RotatorCase{"RightAt0StaysAndSends", 0, 30, {extendedKey(scan::Right), kEscKey}, 0, 30},
        RotatorCase{"UpAt90Stays", 100, 90, {extendedKey(scan::Up), kEscKey}, 100, 90},
        RotatorCase{"DownAt0Stays", 100, 0, {extendedKey(scan::Down), kEscKey}, 100, 0},
        RotatorCase{"UpRaisesElevation", 100, 30, {extendedKey(scan::Up), kEscKey}, 100, 31}),
    [](const ::testing::TestParamInfo<RotatorCase>& testCase) { return std::string(testCase.param.name); });

// With a Hamlib rotator address the angles are the rotator's own degrees,
// as far as its limits may be set (-180..540, 0..180): the link takes them
// as typed, the port's converters the same held within 0..360 and 0..90.
struct RotatorDegreesCase {
  const char* name;
  RotatorAngles start;
  std::vector<KeyCode> keys;
  // The same command as the link gets it and as the port's converters get it.
  RotatorAngles link, port;
};

void PrintTo(const RotatorDegreesCase& c, std::ostream* os) { *os << c.name; }

class RotatorDegreesCommands : public HardwareTestPage,
                               public ::testing::WithParamInterface<RotatorDegreesCase> {};

TEST_P(RotatorDegreesCommands, GoToTheLinkAsTypedAndToThePortWithinItsSpan) {
  const RotatorDegreesCase& c = GetParam();
  program.settings.rotatorAddress = "shack-pi:4533";
  program.settings.rotatorEnabled = 1;
  program.rotator.linkCommand = c.start;
  ASSERT_EQ(run(c.keys, runRotatorTest), Screen::Main);
  EXPECT_EQ(program.rotator.linkCommand, c.link);
  EXPECT_FLOAT_EQ(program.rotator.azimuthCommandDeg, c.port.azimuthDeg);
  EXPECT_FLOAT_EQ(program.rotator.elevationCommandDeg, c.port.elevationDeg);
  const StationModel model = station();
  EXPECT_EQ(model.discharges, 1);
  EXPECT_EQ(int(model.converterA), azimuthByte(c.port.azimuthDeg));
  EXPECT_EQ(int(model.converterB), elevationByte(c.port.elevationDeg));
  // No link was opened for the address: the rotator got nothing.
  EXPECT_EQ(textAt(h.screen, 13, 10, 16), "AZ: now  none   ");
  EXPECT_NE(trimmedRow(h.screen, 14).find("not sent: no rotator link"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RotatorDegreesCommands,
    ::testing::Values(
        RotatorDegreesCase{"WestOfNorthBelow0", {100, 30}, {"2", "-", "9", "0", kEnterKey, kEscKey}, {-90, 30}, {0, 30}},
        RotatorDegreesCase{"IntoTheOverlap", {100, 30}, {"2", "4", "5", "0", kEnterKey, kEscKey}, {450, 30}, {360, 30}},
        RotatorDegreesCase{"OverTheZenith", {100, 30}, {"5", "1", "5", "0", kEnterKey, kEscKey}, {100, 150}, {100, 90}},
        RotatorDegreesCase{"UpPast90", {100, 90}, {extendedKey(scan::Up), kEscKey}, {100, 91}, {100, 90}},
        RotatorDegreesCase{"RightPast0", {0, 30}, {extendedKey(scan::Right), kEscKey}, {-1, 30}, {0, 30}},
        RotatorDegreesCase{"LeftPast360", {360, 30}, {extendedKey(scan::Left), kEscKey}, {361, 30}, {360, 30}},
        RotatorDegreesCase{"LeftAt540Stays", {540, 30}, {extendedKey(scan::Left), kEscKey}, {540, 30}, {360, 30}},
        RotatorDegreesCase{"Azimuth360Key", {-90, 150}, {"1", kEscKey}, {360, 150}, {360, 90}}),
    [](const ::testing::TestParamInfo<RotatorDegreesCase>& testCase) { return std::string(testCase.param.name); });

// A typed angle outside what can be sent is not sent: the rotator stays
// where it was, "now" goes on showing the angles last sent, and the row
// under the angle says why, until an angle of that axis is sent.
struct NotSentCase {
  const char* name;
  const char* rotatorAddress;
  std::vector<KeyCode> keys;
  int row, column;
  const char* said;
};

void PrintTo(const NotSentCase& c, std::ostream* os) { *os << c.name; }

class RotatorAnglesNotSent : public HardwareTestPage, public ::testing::WithParamInterface<NotSentCase> {};

TEST_P(RotatorAnglesNotSent, AreSaidSoAndTheAnglesLastSentStay) {
  const NotSentCase& c = GetParam();
  program.rotator.linkCommand = {100, 30};
  sentBefore();
  program.settings.rotatorAddress = c.rotatorAddress;
  ASSERT_EQ(run(c.keys, runRotatorTest), Screen::Main);
  EXPECT_TRUE(h.port.events().empty());
  EXPECT_FLOAT_EQ(program.rotator.azimuthCommandDeg, 100);
  EXPECT_FLOAT_EQ(program.rotator.elevationCommandDeg, 30);
  EXPECT_EQ(program.rotator.linkCommand, (RotatorAngles{100, 30}));
  // "now" as at entry: the port's last output, and nothing on a rotator
  // without a link.
  const bool onPort = std::string(c.rotatorAddress).empty();
  EXPECT_EQ(trimmedRow(h.screen, 13),
            onPort ? inColumns({{10, "AZ: now  100 deg"}, {45, "EL: now    30 deg"}}) : kNothingSentRow);
  EXPECT_EQ(trimmedRow(h.screen, 14), std::string(std::size_t(c.column - 1), ' ') + c.said);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RotatorAnglesNotSent,
    ::testing::Values(
        NotSentCase{"Azimuth400OnThePort", "", {"2", "4", "0", "0", kEnterKey, kEscKey}, 14, 10,
                    "400 not sent: only 0...360"},
        NotSentCase{"ElevationMinus10OnThePort", "", {"5", "-", "1", "0", kEnterKey, kEscKey}, 14, 45,
                    "-10 not sent: only 0...90"},
        NotSentCase{"Azimuth600OnTheRotator", "shack-pi:4533", {"2", "6", "0", "0", kEnterKey, kEscKey}, 14, 10,
                    "600 not sent: only -180...540"},
        NotSentCase{"AzimuthMinus1000OnTheRotator", "shack-pi:4533", {"2", "-", "1", "0", "0", "0", kEnterKey, kEscKey},
                    14, 10, "-1000 not sent: only -180...540"},
        // An angle too long for the room is left out, the reason kept whole.
        NotSentCase{"AHugeAzimuth", "", {"2", "1", "e", "9", kEnterKey, kEscKey}, 14, 10,
                    "not sent: only 0...360"},
        NotSentCase{"Elevation200OnTheRotator", "shack-pi:4533", {"5", "2", "0", "0", kEnterKey, kEscKey}, 14, 45,
                    "200 not sent: only 0...180"}),
    [](const ::testing::TestParamInfo<NotSentCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(HardwareTestPage, AnAngleSentClearsWhatWasSaidOfTheOneBefore) {
  ASSERT_EQ(run({"2", "4", "0", "0", kEnterKey, "5", "9", "5", kEnterKey, "3", kEscKey}, runRotatorTest),
            Screen::Main);
  EXPECT_EQ(trimmedRow(h.screen, 14), std::string(44, ' ') + "95 not sent: only 0...90");
  EXPECT_EQ(textAt(h.screen, 13, 10, 16), "AZ: now    0 deg");
  EXPECT_EQ(station().discharges, 1);
}

// Both halves of the row at once: a blank keeps the azimuth's text from
// running into the elevation's.
TEST_F(HardwareTestPage, TheTwoRefusalsStandApart) {
  program.settings.rotatorAddress = "shack-pi:4533";
  ASSERT_EQ(run({"5", "1", "8", "1", kEnterKey, "2", "-", "1", "2", "3", "4", "5", kEnterKey, kEscKey}, runRotatorTest),
            Screen::Main);
  EXPECT_EQ(trimmedRow(h.screen, 14),
            inColumns({{10, "-12345 not sent: only -180...540"}, {45, "181 not sent: only 0...180"}}));
}

TEST_F(HardwareTestPage, TheRotatorTestPromptsNameTheRangesInForce) {
  for (const bool withAddress : {false, true}) {
    program.settings.rotatorAddress = withAddress ? "shack-pi:4533" : "";
    for (const auto& [key, prompt] :
         {std::pair{"2", withAddress ? "AZ, -180...540 deg? " : "AZ, 0...360 deg? "},
          std::pair{"5", withAddress ? "EL, 0...180 deg? " : "EL, 0...90 deg? "}}) {
      h.host.pushKey(key);
      EXPECT_THROW(runRotatorTest(hardwareTestParts(program)), HeadlessScriptEnded);
      EXPECT_EQ(textAt(h.screen, 19, 10, std::string(prompt).size()), prompt);
    }
  }
}

TEST_F(HardwareTestPage, RotatorTestShowsTheWorkingAnglesAndIgnoresOtherKeys) {
  program.doppler.dopplerRefKHz = 3;
  program.doppler.currentDopplerKHz = 3.5f;
  // The first three keys do nothing. Then "1" gives 360, "4" gives 90 and the right arrow gives
  // 359, which makes three discharges. The space at the end leaves the page, as Esc does.
  ASSERT_EQ(run({"x", "D", extendedKey(scan::F1), "1", "4", extendedKey(scan::Right), " "},
                runRotatorTest),
            Screen::Main);
  EXPECT_EQ(station().discharges, 3);
  // Every discharge counts again from the same present shift.
  EXPECT_FLOAT_EQ(program.doppler.dopplerRefKHz, 3.5f);
  EXPECT_EQ(textAt(h.screen, 13, 18, 8), " 359 deg");
  EXPECT_EQ(textAt(h.screen, 13, 54, 8), "  90 deg");
}

// An empty reply and Esc at "give AZ" and "give EL" keep the angles and send
// nothing; the prompt row is cleared.
TEST_F(HardwareTestPage, RotatorPromptsLeftWithoutAValueSendNothing) {
  program.rotator.azimuthCommandDeg = 100;
  program.rotator.elevationCommandDeg = 30;
  sentBefore();
  ASSERT_EQ(run({"2", kEnterKey, "5", kEnterKey, "2", "7", kEscKey, "5", kEscKey, kEscKey}, runRotatorTest),
            Screen::Main);
  EXPECT_TRUE(h.port.events().empty());
  EXPECT_FLOAT_EQ(program.rotator.azimuthCommandDeg, 100);
  EXPECT_FLOAT_EQ(program.rotator.elevationCommandDeg, 30);
  EXPECT_EQ(textAt(h.screen, 13, 18, 8), " 100 deg");
  EXPECT_EQ(textAt(h.screen, 19, 10, 38), std::string(38, ' '));
}

TEST_F(HardwareTestPage, RotatorTestLeavesWithF7) {
  EXPECT_EQ(run({extendedKey(scan::F7)}, runRotatorTest), Screen::Main);
  EXPECT_TRUE(h.port.events().empty());
}

// ---- Doppler test ----

TEST_F(HardwareTestPage, DopplerTestPage) {
  ASSERT_EQ(run({kEscKey}, runDopplerTest), Screen::Main);
  EXPECT_TRUE(h.port.events().empty());
  const Framebuffer& s = h.screen;
  EXPECT_EQ(s.palette(0).blue, 40);
  EXPECT_EQ(textAt(s, 4, 10, 41), "*****   Doppler electronics test   ***   ");
  EXPECT_EQ(s.cellAt(4, 10).colour, 14);
  EXPECT_EQ(textAt(s, 6, 10, 37), "For adjusting correction electronics:");
  EXPECT_EQ(textAt(s, 9, 10, 23), "up/dn keys for stepping");
  EXPECT_EQ(textAt(s, 10, 10, 30), "enter for integrator discharge");
  EXPECT_EQ(textAt(s, 13, 14, 18), "1.   100 pulses up");
  EXPECT_EQ(textAt(s, 14, 14, 20), "2.   100 pulses down");
  EXPECT_EQ(textAt(s, 15, 14, 23), "3.   continuous up/down");
  EXPECT_EQ(textAt(s, 28, 10, 10), "<esc>  out");
  EXPECT_EQ(trimmedRow(s, 20), "");
}

// Pulses into a port without a device reach nothing: the page says so and
// counts none out; Enter still starts the correction afresh.
TEST_F(HardwareTestPage, WithoutAPortDeviceNoPulsesAreCounted) {
  port.active = false;
  program.doppler.currentDopplerKHz = 1.25f;
  std::vector<std::string> counterRows;
  port.onPause = [&](microseconds d) {
    if (d == milliseconds(500)) counterRows.push_back(h.screen.rowText(18));
  };
  ASSERT_EQ(run({"1", extendedKey(scan::Up), "3", kEnterKey, kEscKey}, runDopplerTest), Screen::Main);
  EXPECT_TRUE(counterRows.empty());
  EXPECT_EQ(pausesOf(milliseconds(1000)), 0);
  EXPECT_EQ(trimmedRow(h.screen, 20), "         No pulses given: port off: no port at 888");
  EXPECT_EQ(trimmedRow(h.screen, 18), "");
  EXPECT_FLOAT_EQ(program.doppler.dopplerRefKHz, 1.25f);
}

// Follows a full run of up pulses through the port, the counter row and the redrawn page.
TEST_F(HardwareTestPage, HundredUpGivesExactlyHundredPulsesCountedThenCleared) {
  program.doppler.dopplerRefKHz = 3;
  program.doppler.correctionKHz = 1.5f;
  std::vector<std::string> counterRows;  // row 18 at every pause of half a second
  // The hook fires after each half of a pulse, so the list gets two entries per pulse.
  port.onPause = [&](microseconds d) {
    if (d == milliseconds(500)) counterRows.push_back(h.screen.rowText(18).substr(0, 20));
  };
  // A run polls once per pulse, so 1000 polls cannot pass within its 100 pulses and the key
  // reaches the page's own wait.
  h.host.pushKeyAfterPolls(kEscKey, 1000);  // Esc during the run would stop it: after it
  ASSERT_EQ(run({"1"}, runDopplerTest), Screen::Main);

  const StationModel model = station();
  EXPECT_EQ(model.upPulses, 100);
  EXPECT_EQ(model.downPulses, 0);
  EXPECT_EQ(model.discharges, 0);
  EXPECT_EQ(model.converterA, 71);  // the commanded 100 deg loaded again with each pulse
  // Two halves of half a second for each of the 100 pulses.
  EXPECT_EQ(pausesOf(milliseconds(500)), 200);
  ASSERT_EQ(counterRows.size(), 200u);
  // Pulse n shows its arrow and number at index 2n - 1, so pulse 1 is at index 1 and pulse 100 at
  // index 199. The even entries have the arrow blanked and still show the number before.
  EXPECT_EQ(counterRows[1], "     ->     1       ");
  EXPECT_EQ(counterRows[2], "            1       ");  // arrow blanked before the next pulse
  EXPECT_EQ(counterRows[199], "     ->     100     ");
  EXPECT_EQ(textAt(h.screen, 18, 1, 20), std::string(20, ' '));  // page drawn again
  EXPECT_EQ(textAt(h.screen, 13, 14, 18), "1.   100 pulses up");
  // The test pulses leave the correction state alone.
  EXPECT_FLOAT_EQ(program.doppler.dopplerRefKHz, 3);
  EXPECT_FLOAT_EQ(program.doppler.correctionKHz, 1.5f);
}

TEST_F(HardwareTestPage, HundredDownGivesDownPulsesWithTheArrowAtColumnFive) {
  std::string lastCounter;
  // Each pause overwrites the text, so what remains is the row as it stood in the last half of the
  // last pulse.
  port.onPause = [&](microseconds d) {
    if (d == milliseconds(500)) lastCounter = h.screen.rowText(18).substr(0, 20);
  };
  h.host.pushKeyAfterPolls(kEscKey, 1000);
  ASSERT_EQ(run({"2"}, runDopplerTest), Screen::Main);
  EXPECT_EQ(station().downPulses, 100);
  EXPECT_EQ(station().upPulses, 0);
  EXPECT_EQ(lastCounter, "    <-      100     ");
}

// One arrow key with the pulses it must give in each direction and the counter row it must leave.
struct SinglePulseCase {
  const char* name;
  KeyCode key;
  int up, down;
  const char* counterRow;
};

void PrintTo(const SinglePulseCase& c, std::ostream* os) { *os << c.name; }

class SinglePulses : public HardwareTestPage,
                     public ::testing::WithParamInterface<SinglePulseCase> {};

// A single step runs like one pulse of the long run: two halves, with the arrow and the number
// showing in the second.
TEST_P(SinglePulses, GiveOnePulseAndShowOne) {
  const SinglePulseCase& c = GetParam();
  std::vector<std::string> counterRows;
  port.onPause = [&](microseconds d) {
    if (d == milliseconds(500)) counterRows.push_back(h.screen.rowText(18).substr(0, 20));
  };
  ASSERT_EQ(run({c.key, kEscKey}, runDopplerTest), Screen::Main);
  EXPECT_EQ(station().upPulses, c.up);
  EXPECT_EQ(station().downPulses, c.down);
  EXPECT_EQ(pausesOf(milliseconds(500)), 2);
  ASSERT_EQ(counterRows.size(), 2u);
  EXPECT_EQ(counterRows[1], c.counterRow);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SinglePulses,
    ::testing::Values(
        SinglePulseCase{"UpArrow", extendedKey(scan::Up), 1, 0, "     ->     1       "},
        SinglePulseCase{"DownArrow", extendedKey(scan::Down), 0, 1, "    <-      1       "}),
    [](const ::testing::TestParamInfo<SinglePulseCase>& testCase) { return std::string(testCase.param.name); });

// A discharge from this page also reloads the converters with the commanded angles, 100 degrees as
// 71, and takes the present shift as the reference, so -2 becomes -1.75.
TEST_F(HardwareTestPage, EnterDischargesOnceAndLeavesThePageAsItWas) {
  program.doppler.dopplerRefKHz = -2;
  program.doppler.currentDopplerKHz = -1.75f;
  program.doppler.correctionKHz = 1.5f;
  // The first poll comes when the page is drawn and waits for its key, so the mark is set on a
  // finished page.
  int polls = 0;
  h.host.onPoll = [&] {
    // A mark that a redraw of the page would wipe out.
    if (++polls == 1) h.screen.printAt(25, 60, "mark");
  };
  ASSERT_EQ(run({kEnterKey, kEscKey}, runDopplerTest), Screen::Main);
  const StationModel model = station();
  EXPECT_EQ(model.discharges, 1);
  EXPECT_EQ(model.upPulses, 0);
  EXPECT_EQ(model.downPulses, 0);
  EXPECT_EQ(model.converterA, 71);
  EXPECT_FLOAT_EQ(program.doppler.dopplerRefKHz, -1.75f);
  EXPECT_FLOAT_EQ(program.doppler.correctionKHz, 0);
  EXPECT_EQ(textAt(h.screen, 25, 60, 4), "mark");
}

TEST_F(HardwareTestPage, ContinuousModeAlternatesUntilAnyKey) {
  h.host.pushKey("3");
  // The mode polls once after each up and down pair. Two polls find nothing and the third takes
  // the key, which makes three pairs.
  h.host.pushKeyAfterPolls("x", 2);  // not Esc: any key ends the alternation
  h.host.pushKeyAfterPolls(kEscKey, 0);
  ASSERT_EQ(run({}, runDopplerTest), Screen::Main);
  const StationModel model = station();
  EXPECT_EQ(model.upPulses, 3);
  EXPECT_EQ(model.downPulses, 3);
  EXPECT_EQ(model.discharges, 0);
  // One second after each of the six pulses.
  EXPECT_EQ(pausesOf(milliseconds(1000)), 6);
  // Up, then a second, then down, then a second, for every turn.
  std::vector<std::uint8_t> pulseStarts;
  for (const RecordingPort::Event& e : h.port.events()) {
    // In the control writes at the base address plus 2, the value 12 begins an up pulse and 0 a
    // down pulse; the other values are left out to keep just the order of the pulses.
    if (e.kind == RecordingPort::Event::Write && e.address == kBase + 2 && (e.value == 12 || e.value == 0))
      pulseStarts.push_back(e.value);
  }
  EXPECT_EQ(pulseStarts, (std::vector<std::uint8_t>{12, 0, 12, 0, 12, 0}));
  EXPECT_EQ(textAt(h.screen, 18, 5, 8), std::string(8, ' '));  // page drawn again
}

// The mode uses up the Esc, so it cannot leave the page as well. One poll without a key and one
// that takes it make two pairs.
TEST_F(HardwareTestPage, EscInTheContinuousModeEndsOnlyTheModeAndThePageWaitsOn) {
  h.host.pushKey("3");
  h.host.pushKeyAfterPolls(kEscKey, 1);
  // Still on the page, waiting for a key, when the script runs out.
  EXPECT_EQ(run({}, runDopplerTest), std::nullopt);
  EXPECT_EQ(station().upPulses, 2);
  EXPECT_EQ(station().downPulses, 2);
  EXPECT_EQ(textAt(h.screen, 4, 10, 41), "*****   Doppler electronics test   ***   ");
  EXPECT_EQ(textAt(h.screen, 18, 5, 8), std::string(8, ' '));
}

// The pause time from the pause in which the window was closed on.
microseconds pausedSince(const std::vector<RecordingPort::Event>& events, std::size_t first) {
  // The pause at index first is counted in full, although the request came at its start.
  microseconds total{0};
  for (std::size_t i = first; i < events.size(); ++i)
    if (events[i].kind == RecordingPort::Event::Pause) total += events[i].duration;
  return total;
}

// A close request or a signal arrives in the middle of a pause: the run ends
// with that pause or the next, never after the run.
TEST_F(HardwareTestPage, ACloseRequestDuringPulsesEndsThemWithinASecond) {
  struct Case {
    const char* what;
    KeyCode key;
    int closeInPause;  // counted over the pauses between the pulses
    int pulses;        // given in all
  } cases[] = {
      {"100 up, in a first half", "1", 41, 21},
      {"100 up, in a second half", "1", 42, 21},
      {"100 down", "2", 7, 4},
      {"100 up, in the last pulse", "1", 200, 100},
      {"continuous, after an up pulse", "3", 5, 5},
      {"continuous, after a down pulse", "3", 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless fresh;
    WatchedPort watched{fresh.port};
    Program run{Platform{fresh.screen, fresh.host, fresh.clock, watched}};
    run.settings.lptAddress = kBase;
    int pauses = 0;
    std::size_t closedAt = 0;
    watched.beforePause = [&](microseconds d) {
      if (d >= milliseconds(500) && ++pauses == c.closeInPause) {
        closedAt = fresh.port.events().size();
        fresh.host.requestQuit();
      }
    };
    fresh.host.pushKey(c.key);
    EXPECT_THROW(runDopplerTest(hardwareTestParts(run)), QuitRequested);
    ASSERT_GT(closedAt, 0u);
    EXPECT_LE(pausedSince(fresh.port.events(), closedAt), milliseconds(1000));
    StationModel model;
    model.apply(fresh.port.events(), kBase);
    EXPECT_EQ(model.upPulses + model.downPulses, c.pulses);
  }
}

TEST_F(HardwareTestPage, AWindowClosedDuringTheHundredPulsesEndsTheProgramTheF7WayAtOnce) {
  WorkingFolder directory;
  program.settings.satelliteName = "SUN";
  program.settings.elementFileName = "none.all";
  program.settings.rotatorEnabled = 1;
  program.settings.restAzimuthDeg = 180;
  program.settings.restElevationDeg = 0;
  ASSERT_EQ(writeSettings(program.settings).text(), "");
  program.settings = StationSettings{};

  int pauses = 0;
  std::size_t closedAt = 0;
  port.beforePause = [&](microseconds d) {
    if (d == milliseconds(500) && ++pauses == 30) {
      closedAt = h.port.events().size();
      h.host.requestQuit();
    }
  };
  h.host.pushKey(extendedKey(scan::F3));
  h.host.pushKey("d");
  h.host.pushKey("1");
  EXPECT_EQ(runProgram(program), 0);
  const StationModel model = station();
  EXPECT_EQ(model.upPulses, 15);    // the run ends in the pulse the window closed in
  EXPECT_EQ(model.discharges, 1);   // then the rotator is parked
  EXPECT_EQ(model.converterA, 128);
  EXPECT_LE(pausedSince(h.port.events(), closedAt), milliseconds(1000));
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "ky_pz1.dat"));
}

// The run takes the Esc for itself, so the page is still waiting when the script ends and the
// result is nullopt.
TEST_F(HardwareTestPage, EscStopsARunAndThePageWaitsOn) {
  h.host.pushKey("1");
  h.host.pushKeyAfterPolls(kEscKey, 10);  // read after the eleventh pulse
  EXPECT_EQ(run({}, runDopplerTest), std::nullopt);
  EXPECT_EQ(station().upPulses, 11);
  EXPECT_EQ(textAt(h.screen, 18, 1, 20), std::string(20, ' '));  // the counter cleared
  EXPECT_EQ(textAt(h.screen, 13, 14, 18), "1.   100 pulses up");
}

// Keys other than Esc typed during a run are taken once it is over.
TEST_F(HardwareTestPage, KeysTypedDuringARunAreTakenAfterIt) {
  h.host.pushKey("2");
  // Arrives in the middle of the run, which looks for Esc and must leave this key in the queue.
  // The page then reads it and gives the one up pulse after the full 100 down pulses.
  h.host.pushKeyAfterPolls(extendedKey(scan::Up), 5);
  h.host.pushKeyAfterPolls(kEscKey, 1000);  // at the page's key wait
  EXPECT_EQ(run({}, runDopplerTest), Screen::Main);
  EXPECT_EQ(station().downPulses, 100);
  EXPECT_EQ(station().upPulses, 1);
}

}  // namespace
}  // namespace ky
