// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator and radio address rows of the equipment page, with the links
// they open to Hamlib's daemons and dummies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/hamlib_daemon.h"
#include "support/screen_text.h"
#include "platform/headless.h"
#include "screens/equipment.h"
#include "screens/hardware_tests.h"
#include "format/field_room.h"
#include "platform/code_page.h"
#include "shell/page_parts.h"

namespace ky {
namespace {

const KeyCode kEscKey{kEsc};

std::string row(const Headless& h, int r) { return trimmedRow(h.screen, r); }

TEST(EquipmentLinks, BothRowsShowTheParallelPortWhenNoAddressIsSet) {
  Headless h;
  Program program{h.platform()};
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runEquipment(program.platform, program.settings, program.equipment), Screen::Main);
  EXPECT_EQ(row(h, kRotatorAddressRow), "         <h> rotator: parallel port");
  EXPECT_EQ(row(h, kRadioAddressRow), "         <c> radio:   parallel port");
}

TEST(EquipmentLinks, HAndCSetTheAddressesAndTheRowsShowTheLinks) {
  HamlibDaemon rotctld("rotctld");
  Headless h;
  Program program{h.platform()};
  program.settings.rotatorEnabled = 1;
  h.host.pushKey("h");
  h.host.pushText(" " + rotctld.address() + " \r");
  h.host.pushKey("c");
  h.host.pushText("1 none\r");
  // Esc once both links are up; the page shows their state as it changes.
  bool sawBoth = false;
  h.host.onPoll = [&] {
    if (sawBoth) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (row(h, kRotatorAddressRow).find("connected") != std::string::npos &&
        row(h, kRadioAddressRow).find("connected") != std::string::npos) {
      sawBoth = true;
      h.host.pushKey(kEscKey);
    }
  };
  EXPECT_EQ(runEquipment(program.platform, program.settings, program.equipment), Screen::Main);
  EXPECT_TRUE(sawBoth);
  EXPECT_EQ(program.settings.rotatorAddress, rotctld.address());
  EXPECT_EQ(program.settings.radioAddress, "1 none");
  std::string rotatorRow = "         <h> rotator: " + rotctld.address();
  rotatorRow.resize(44, ' ');
  EXPECT_EQ(row(h, kRotatorAddressRow), rotatorRow + "connected");
  EXPECT_EQ(row(h, kRadioAddressRow), "         <c> radio:   1 none                connected");
  EXPECT_EQ(h.screen.rowText(kRadioAddressRow).find("connected"), 44u);  // column 45, as the right half
  // The rest of the page is as it was.
  EXPECT_EQ(row(h, 8), "         Resting position:                  Rotator limits:");
  EXPECT_EQ(row(h, 19), "                                            Doppler correction:");
}

TEST(EquipmentLinks, AStoppedDaemonIsShownOnThePage) {
  const int port = freeLoopbackPort();
  Headless h;
  Program program{h.platform()};
  program.settings.rotatorAddress = "127.0.0.1:" + std::to_string(port);
  configureEquipment(program);
  bool sawOff = false;
  h.host.onPoll = [&] {
    if (sawOff) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (row(h, kRotatorAddressRow).find("off: connection refused") != std::string::npos) {
      sawOff = true;
      h.host.pushKey(kEscKey);
    }
  };
  EXPECT_EQ(runEquipment(program.platform, program.settings, program.equipment), Screen::Main);
  EXPECT_TRUE(sawOff);
}

TEST(EquipmentLinks, AnAddressInNeitherFormFromTheFileIsShownAsOff) {
  Headless h;
  Program program{h.platform()};
  program.settings.rotatorAddress = "shack-pi";  // only a hand-edited file holds this
  configureEquipment(program);
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runEquipment(program.platform, program.settings, program.equipment), Screen::Main);
  EXPECT_EQ(row(h, kRotatorAddressRow), "         <h> rotator: shack-pi              off: not an address");
  EXPECT_EQ(program.equipment.rotatorOutput().status().phase, LinkStatus::Phase::Unused);  // the port, then
}

// A long address is cut with a mark where the state begins, so the state
// always shows.
TEST(EquipmentLinks, ALongAddressIsCutSoItsStateShows) {
  Headless h;
  Program program{h.platform()};
  const std::string address = "3081 /dev/serial/by-id/usb-Silicon_Labs_CP2102N-if00-port0 115200";
  program.settings.radioAddress = address;
  configureEquipment(program);
  bool sawState = false;
  h.host.onPoll = [&] {
    if (sawState) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (h.screen.rowText(kRadioAddressRow).substr(44, 4) == "off:") {
      sawState = true;
      h.host.pushKey(kEscKey);
    }
  };
  EXPECT_EQ(runEquipment(program.platform, program.settings, program.equipment), Screen::Main);
  ASSERT_TRUE(sawState) << h.screen.rowText(kRadioAddressRow);
  const std::string rowText = h.screen.rowText(kRadioAddressRow);
  EXPECT_EQ(rowText.substr(22, 20), address.substr(0, 19) + pageCodesOf(kCutEndMark));  // columns 23..42
  EXPECT_EQ(rowText.substr(42, 2), "  ");
  EXPECT_EQ(program.equipment.radioStatusText().rfind("off: ", 0), 0u);
  EXPECT_EQ(rowText.substr(44, 36), pageCodesOf(fillRoom(program.equipment.radioStatusText(), 36)));
}

// The range a rotator reports shows under the step, and so do limits typed
// outside it.
TEST(EquipmentLinks, TheRotatorsRangeShowsAndLimitsOutsideItAreSaid) {
  HamlibDaemon rotctld("rotctld", {"-C", "min_az=-180,max_az=180"});
  Headless h;
  Program program{h.platform()};
  program.settings.azimuthMaxDeg = 180;
  program.settings.elevationMaxDeg = 90;
  program.settings.rotatorAddress = rotctld.address();
  configureEquipment(program);
  bool shown = false;
  h.host.onPoll = [&] {
    if (shown) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (row(h, kRotatorRangeRow).find("range") != std::string::npos) {
      shown = true;
      h.host.pushKey("5");  // AZmax 360: past the rotator's stop
      h.host.pushText("360\r");
      h.host.pushKey(kEscKey);
    }
  };
  std::vector<std::string> rangeRows;
  const auto poll = h.host.onPoll;
  h.host.onPoll = [&] {
    poll();
    if (rangeRows.empty() || rangeRows.back() != row(h, kRotatorRangeRow)) rangeRows.push_back(row(h, kRotatorRangeRow));
  };
  EXPECT_EQ(runEquipment(program.platform, program.settings, program.equipment), Screen::Main);
  ASSERT_TRUE(shown);
  EXPECT_NE(std::find(rangeRows.begin(), rangeRows.end(), std::string(44, ' ') + "range AZ -180..180 EL 0..90"),
            rangeRows.end());
  EXPECT_EQ(row(h, kRotatorRangeRow), std::string(44, ' ') + "limits outside AZ -180..180 EL 0..90");
  EXPECT_EQ(rotatorRangeText(std::nullopt, program.settings), "");
}

// Limits that leave the rotator no room, as a first start holds them (0 and
// 0), are said with a rotator address whatever the rotator reports; without
// an address the port's limits are nothing to say here.
TEST(EquipmentLinks, LimitsOfNothingSayTheRotatorCannotMove) {
  const RotatorRange wide{-180, 450, 0, 180};
  struct Case {
    const char* what;
    std::string address;
    float azMin, azMax, elMin, elMax;
    std::optional<RotatorRange> range;
    std::string shown;
  };
  const Case cases[] = {
      {"a first start with an address", "shack-pi:4533", 0, 0, 0, 0, std::nullopt, "the rotator cannot move"},
      {"and the rotator's range known", "shack-pi:4533", 0, 0, 0, 0, wide, "the rotator cannot move"},
      {"both limits pinned elsewhere", "1 none", 90, 90, 10, 10, wide, "the rotator cannot move"},
      {"the elevation free", "shack-pi:4533", 0, 0, 0, 90, wide, "range AZ -180..450 EL 0..180"},
      {"limits typed", "shack-pi:4533", 0, 450, 0, 180, wide, "range AZ -180..450 EL 0..180"},
      {"past the range", "shack-pi:4533", -180, 540, 0, 180, wide, "limits outside AZ -180..450 EL 0..180"},
      {"no address", "", 0, 0, 0, 0, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    StationSettings s;
    s.rotatorAddress = c.address;
    s.azimuthMinDeg = c.azMin;
    s.azimuthMaxDeg = c.azMax;
    s.elevationMinDeg = c.elMin;
    s.elevationMaxDeg = c.elMax;
    EXPECT_EQ(rotatorRangeText(c.range, s), c.shown) << c.what;
  }
  // On the page, under the step, before any link is up.
  Headless h;
  Program program{h.platform()};
  program.settings.rotatorAddress = "no daemon here";
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runEquipment(program.platform, program.settings, program.equipment), Screen::Main);
  EXPECT_EQ(row(h, kRotatorRangeRow), std::string(44, ' ') + "the rotator cannot move");
}

TEST(EquipmentLinks, AReplyInNeitherFormIsRefusedWithTheForms) {
  Headless h;
  Platform platform = h.platform();
  h.screen.locate(19, 10);
  h.host.pushText("shack-pi\r601 /dev/ttyUSB0 9600\r");
  std::vector<std::string> refusalRow;  // row 20 at every key read
  h.host.onPoll = [&] { refusalRow.push_back(row(h, 20)); };
  EXPECT_EQ(promptLinkAddress(platform, "Rotator address")->text, "601 /dev/ttyUSB0 9600");
  // Asked again in place; the reply's end shows in the room left of the
  // Doppler heading, and the refusal (the forms) is blanked once a reply is taken.
  EXPECT_EQ(textAt(h.screen, 19, 10, 17), "Rotator address? ");
  EXPECT_EQ(textAt(h.screen, 19, 35, 10), "USB0 9600 ");  // column 44 the last, the cursor's cell
  EXPECT_EQ(row(h, 20), "");
  ASSERT_GT(refusalRow.size(), 10u);
  EXPECT_EQ(refusalRow[8], "");  // while "shack-pi" is typed
  EXPECT_EQ(refusalRow[9], "         HOST:PORT or MODEL DEVICE [SPEED]");  // then refused
  h.host.onPoll = nullptr;

  // "-" goes back to the parallel port; an empty reply and Esc keep the
  // address as it was (no value).
  h.host.pushText(" - \r");
  const std::optional<LinkAddress> port = promptLinkAddress(platform, "Radio (CAT) address");
  ASSERT_TRUE(port.has_value());
  EXPECT_EQ(port->text, "");
  EXPECT_EQ(port->parsed->kind, HamlibAddress::Kind::ParallelPort);
  h.host.pushText("   \r");
  EXPECT_EQ(promptLinkAddress(platform, "Radio (CAT) address"), std::nullopt);
  h.host.pushText("1 none");
  h.host.pushKey(kEscKey);
  EXPECT_EQ(promptLinkAddress(platform, "Radio (CAT) address"), std::nullopt);
}

TEST(EquipmentLinks, ClearingAnAddressClosesItsLink) {
  Headless h;
  Program program{h.platform()};
  program.settings.radioAddress = "1 none";
  configureEquipment(program);
  ASSERT_TRUE(eventually([&] { return program.equipment.radioStatusText() == "connected"; }));
  // Esc and an empty reply in the middle of a pass leave the link working.
  h.host.pushKey("c");
  h.host.pushKey(kEscKey);
  h.host.pushKey("c");
  h.host.pushText("\r");
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runEquipment(program.platform, program.settings, program.equipment), Screen::Main);
  EXPECT_EQ(program.settings.radioAddress, "1 none");
  EXPECT_EQ(program.equipment.radioStatusText(), "connected");

  h.host.pushKey("c");
  h.host.pushText("-\r");
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runEquipment(program.platform, program.settings, program.equipment), Screen::Main);
  EXPECT_EQ(program.settings.radioAddress, "");
  EXPECT_EQ(program.equipment.radioStatusText(), "");
  EXPECT_EQ(row(h, kRadioAddressRow), "         <c> radio:   parallel port");
}

TEST(EquipmentLinks, TheRotatorTestMovesTheRotatorOnItsLink) {
  Headless h;
  Program program{h.platform()};
  program.settings.rotatorEnabled = 1;
  program.settings.lptAddress = 0x378;
  program.settings.rotatorAddress = "1 none";
  configureEquipment(program);
  h.host.pushKey("2");
  h.host.pushText("12\r");
  h.host.pushKey(extendedKey(scan::Up));
  // The page waits for a key once the five above are used: the rotator
  // turns meanwhile, and Esc comes once it has arrived.
  bool arrived = false;
  int waits = 0;
  h.host.onPoll = [&] {
    if (++waits != 6) return;
    arrived = eventually([&] {
      const std::optional<RotatorAngles> at = program.equipment.rotatorOutput().reportedPosition();
      return at && at->azimuthDeg == 12 && at->elevationDeg == 1;
    });
    h.host.pushKey(kEscKey);
  };
  EXPECT_EQ(runRotatorTest(hardwareTestParts(program)), Screen::Main);
  EXPECT_TRUE(arrived);
  // The port still gets its two outputs, as without a link.
  EXPECT_EQ(h.port.events().size(), 2u * 20);
}

TEST(EquipmentLinks, WithARadioLinkTheDopplerTestGivesNoPulses) {
  Headless h;
  Program program{h.platform()};
  program.settings.lptAddress = 0x378;
  program.settings.radioAddress = "1 none";
  configureEquipment(program);
  h.host.pushKey(extendedKey(scan::Up));
  h.host.pushKey(KeyCode{kEnter});
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runDopplerTest(hardwareTestParts(program)), Screen::Main);
  EXPECT_EQ(trimmedRow(h.screen, 20), "         No pulses given: the radio on its link takes the correction");
  EXPECT_EQ(trimmedRow(h.screen, 18), "");  // no count of pulses that went nowhere
  int outputs = 0;
  for (const RecordingPort::Event& e : h.port.events()) {
    if (e.kind == RecordingPort::Event::Write && e.address == 0x37a && e.value != 8 && e.value != 9 &&
        e.value != 10 && e.value != 11)
      ADD_FAILURE() << "a pulse line was raised: control " << int(e.value);
    if (e.kind == RecordingPort::Event::Write) ++outputs;
  }
  EXPECT_EQ(outputs, 10);  // Enter's; the up arrow gave nothing to count
}

// With the equipment not in use the link carries nothing: the page says so
// and shows nothing as "now" until an angle has gone out, which it does
// once the status is "enabled".
TEST(EquipmentLinks, TheRotatorTestTellsWhatTheLinkWasNotGiven) {
  Headless h;
  Program program{h.platform()};
  program.settings.rotatorEnabled = 0;
  program.settings.lptAddress = 0x378;
  program.settings.rotatorAddress = "1 none";
  configureEquipment(program);
  h.host.pushKey("2");
  h.host.pushText("-170\r");
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runRotatorTest(hardwareTestParts(program)), Screen::Main);
  EXPECT_EQ(row(h, 13), "         AZ: now  none" + std::string(22, ' ') + "EL: now   none");
  EXPECT_EQ(row(h, 14), "         -170 not sent: status not in use");
  EXPECT_EQ(program.equipment.rotatorOutput().lastSent(), std::nullopt);

  program.settings.rotatorEnabled = 1;
  configureEquipment(program);
  h.host.pushKey("2");
  h.host.pushText("-170\r");
  h.host.pushKey(kEscKey);
  EXPECT_EQ(runRotatorTest(hardwareTestParts(program)), Screen::Main);
  EXPECT_EQ(row(h, 13), "         AZ: now -170 deg" + std::string(19, ' ') + "EL: now     0 deg");
  EXPECT_EQ(row(h, 14), "");
  EXPECT_EQ(program.equipment.rotatorOutput().lastSent(), (RotatorAngles{-170, 0}));
  program.equipment.finish(std::chrono::milliseconds(0));
}

}  // namespace
}  // namespace ky
