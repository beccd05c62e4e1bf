// SPDX-License-Identifier: GPL-3.0-or-later
// The prompts of the F4 and F3 pages and of the rotator test, driven through
// the whole program as an operator leaves them: Esc and an empty Enter keep
// every value, so the settings file written at F7 is the one read at start,
// byte for byte; a name typed in letters beyond ASCII is kept as typed,
// saved, read back at the next start and shown with its glyphs.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "format/utf8_text.h"
#include "platform/code_page.h"
#include "shell/dispatcher.h"
#include "state/program.h"
#include "station/settings_file.h"
#include "support/screen_text.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"

namespace ky {
namespace {

const KeyCode kEscKey(1, kEsc);
const KeyCode kEnterKey(1, kEnter);

constexpr char kElements[] =
    "0 ISS (ZARYA)\r\n"
    "1 25544U 98067A   26172.41666667  .00016717  00000-0  10270-3 0  9992\r\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391 12343\r\n";

// A station whose every setting differs from the defaults and from 0.
StationSettings storedStation() {
  StationSettings s;
  s.latitudeDeg = 60.125f;
  s.longitudeDeg = 24.875f;
  s.heightM = 33;
  s.satelliteName = "ISS (ZARYA)";  // whole: the element display completes no name
  s.elementFileName = "nasa.all";
  s.downlinkMHz = 145.8f;
  s.uplinkMHz = -437.8f;
  s.lptAddress = 888;
  s.restElevationDeg = 10;
  s.restAzimuthDeg = 20;
  s.elevationMinDeg = 5;
  s.elevationMaxDeg = 80;
  s.azimuthMinDeg = 15;
  s.azimuthMaxDeg = 345;
  s.rotatorStepDeg = 3;
  s.dopplerStepHz = 25;
  s.meterSpanKHz = 40;
  s.rotatorEnabled = 0;
  s.radioAddress = "1 none";
  s.elementsUrl = "file:///nowhere/amateur.tle";
  return s;
}

class PromptKeys : public ::testing::Test {
 protected:
  PromptKeys() {
    EXPECT_EQ(writeSettings(storedStation(), folder.path("ky_pz1.dat")).text(), "");
    folder.put("nasa.all", kElements);
    written = folder.contentOf("ky_pz1.dat");
    // One key at each key wait: the script is longer than the key queue.
    h.host.onPoll = [this] {
      if (script.empty()) return;
      h.host.pushKey(script.front());
      script.pop_front();
    };
  }
  void keys(const std::vector<KeyCode>& codes) { script.insert(script.end(), codes.begin(), codes.end()); }
  // `key`, then Esc; `key`, a reply begun, Esc; `key`, Enter alone.
  void leaveThreeWays(const KeyCode& key) {
    keys({key, kEscKey, key, "7", "-", kEscKey, key, kEnterKey});
  }
  int run() { return untilKeysEnd([&] { return runProgram(program); }).value_or(-1); }

  WorkingFolder folder;
  Headless h;
  Program program{h.platform()};
  std::string written;
  std::deque<KeyCode> script;
};

TEST_F(PromptKeys, EscAndAnEmptyEnterLeaveEveryValueAndTheFileAsTheyWere) {
  keys({extendedKey(scan::F4)});
  for (const char* key : {"1", "2", "3", "5", "6", "7"}) leaveThreeWays(key);
  keys({"4", kEscKey, "4", "X", kEscKey});  // Esc stays on the page
  keys({"4", kEnterKey, kEscKey});          // an empty name shows the set kept; Esc back
  keys({"d", kEscKey, "d", kEnterKey, "t", kEscKey, "t", "1", kEscKey, "t", kEnterKey});
  keys({"u", kEscKey, "u", "h", "t", kEscKey});  // no download
  keys({"f", kEscKey, "f", "t", kEscKey, "f", kEnterKey});
  keys({kEscKey, extendedKey(scan::F3)});
  for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "l", "h", "c", "k", "t"}) leaveThreeWays(key);
  // Two prompts: Esc at the first leaves both, an empty reply at each keeps each.
  keys({"o", kEscKey, "o", kEnterKey, kEnterKey, "o", kEnterKey, "7", kEscKey});
  keys({"r", "2", kEscKey, "2", kEnterKey, "5", "4", kEscKey, "5", kEnterKey, kEscKey});
  keys({"x", "c", kEscKey, "c", kEnterKey, "u", kEscKey, kEscKey});  // the transmitter page
  keys({extendedKey(scan::F7)});

  ASSERT_EQ(run(), 0) << screenText(h.screen);
  // Nothing chosen, nothing remembered: no file of satellites is made.
  EXPECT_FALSE(std::filesystem::exists(folder.path("ky_pz-satellites.dat")));
  EXPECT_EQ(settingsLine(program.settings), settingsLine(storedStation()));
  EXPECT_EQ(program.settings.radioAddress, "1 none");
  EXPECT_EQ(program.settings.elementsUrl, "file:///nowhere/amateur.tle");
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), written);
  EXPECT_EQ(folder.contentOf("nasa.all"), kElements);
  EXPECT_FALSE(std::filesystem::exists(folder.path("nasa.all.old")));
  EXPECT_TRUE(h.clock.setRequests.empty());
  EXPECT_TRUE(h.port.events().empty()) << "the rotator test sent a command";
}

// "säätiö/el.tle" typed on F4, kept as its UTF-8 bytes, saved at F7, and at
// the next start read back, shown with its page glyphs and used to find the
// satellite, whose name from the file then stands in the satellite panel.
TEST_F(PromptKeys, AFolderNameBeyondAsciiIsTypedSavedReadBackAndShown) {
  const std::string path = "s\u00e4\u00e4ti\u00f6/el.tle";
  std::filesystem::create_directory(folder.path("s\u00e4\u00e4ti\u00f6"));
  folder.put(path, kElements);
  keys({extendedKey(scan::F4), "5"});
  for (std::size_t at = 0; at < path.size(); at += characterAt(path, at).length)
    keys({path.substr(at, characterAt(path, at).length)});
  keys({kEnterKey});
  keys({kEscKey, extendedKey(scan::F7)});
  ASSERT_EQ(run(), 0) << screenText(h.screen);
  EXPECT_EQ(program.settings.elementFileName, path);
  EXPECT_NE(folder.contentOf("ky_pz1.dat").find("\"" + path + "\""), std::string::npos);

  Headless first;
  Program started{first.platform()};
  ASSERT_EQ(untilKeysEnd([&] { return runProgram(started); }), std::nullopt);  // on the main screen
  ASSERT_TRUE(showsMainScreen(first.screen));
  EXPECT_EQ(textAt(first.screen, 3, 66, 12), "=  ISS (ZAR\xAF");

  Headless again;
  Program next{again.platform()};
  again.host.pushKey(extendedKey(scan::F4));
  ASSERT_EQ(untilKeysEnd([&] { return runProgram(next); }), std::nullopt);  // the keys end on the page
  EXPECT_EQ(next.settings.elementFileName, path);
  EXPECT_EQ(trimmedRow(again.screen, 11).substr(44), "5. NORAD file: s\x84\x84ti\x94/el.tle");
  EXPECT_EQ(trimmedRow(again.screen, 10).substr(44), "4. Name:    ISS (ZARYA)");
  EXPECT_EQ(pageCodesOf(path), "s\x84\x84ti\x94/el.tle");
  ASSERT_TRUE(next.satellite.has_value());
  EXPECT_EQ(next.satellite->elements.name, "ISS (ZARYA)");
}

}  // namespace
}  // namespace ky
