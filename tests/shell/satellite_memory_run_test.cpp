// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program keeps each satellite's transmitter across runs: chosen on
// the transmitter page, tracked, written at F7, brought back at the next start.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "platform/headless.h"
#include "shell/dispatcher.h"
#include "station/satellite_memory.h"
#include "station/settings_file.h"
#include "support/screen_text.h"
#include "support/transmitter_fixture.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"

namespace ky {
namespace {

const KeyCode kEscKey{kEsc};
const KeyCode kEnterKey{kEnter};
const KeyCode kF5 = extendedKey(scan::F5);
const KeyCode kF7 = extendedKey(scan::F7);

// The settings of the tracking station, RS-44 in rs44.tle, 435.3 and -145.9 typed.
const std::string kSettingsLine =
    "36,-28,10,\"RS-44\",\"rs44.tle\",435.3,-145.9,0,0,0,0,90,0,360,2,10,2,0\r\n";

struct ProgramRun {
  Headless h;
  Program program{h.platform()};
  std::deque<KeyCode> script;

  explicit ProgramRun(std::vector<KeyCode> keys) : script(keys.begin(), keys.end()) {
    h.clock.set({2026, 6, 21, 10, 10, 0});
    // One key at each key wait, so that tracking runs a pass or two between keys.
    h.host.onPoll = [this] {
      if (script.empty()) return;
      h.host.pushKey(script.front());
      script.pop_front();
    };
  }
  int run() { return untilKeysEnd([&] { return runProgram(program); }).value_or(-1); }
};

struct SatelliteMemoryRun : ::testing::Test {
  WorkingFolder folder;
  SatelliteMemoryRun() {
    folder.put("ky_pz1.dat", kSettingsLine);
    folder.put("rs44.tle", renumberedFixtureSatellite("RS-44", 44909));
    folder.put("transmitters.json", transmitterFixtureText());
  }
};

TEST_F(SatelliteMemoryRun, TheTransmitterChosenIsKeptAcrossARestartAndTheTypedFrequenciesStay) {
  {
    // "x" on the main screen, Enter on the first (the transponder), then
    // tracking, "x" there and Esc back to tracking, Esc, F7.
    ProgramRun first({"x", kEnterKey, kF5, "x", kEscKey, kEscKey, kF7});
    ASSERT_EQ(first.run(), 0) << screenText(first.h.screen);
    EXPECT_EQ(first.program.tuning.transmitter->uuid, "Rs44LinearTransponderA");
  }
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), kSettingsLine);
  const SatelliteMemoriesRead saved = readSatelliteMemories(folder.path(kSatellitesFileName));
  ASSERT_FALSE(saved.failure) << saved.failure->what;
  ASSERT_EQ(saved.memories.count(44909), 1u);
  EXPECT_EQ(saved.memories.at(44909).transmitterUuid, "Rs44LinearTransponderA");

  // The place moved by hand in the file is where the next run starts.
  SatelliteMemories moved = saved.memories;
  moved[44909].passbandPlaceHz = 12500;
  ASSERT_TRUE(writeSatelliteMemories(moved, folder.path(kSatellitesFileName)).ok());
  ProgramRun second({kF5, kEscKey, kF7});
  ASSERT_EQ(second.run(), 0);
  ASSERT_TRUE(second.program.tuning.transmitter);
  EXPECT_EQ(second.program.tuning.placeHz, 12500);
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), kSettingsLine);
}

TEST_F(SatelliteMemoryRun, ADamagedFileDoesNotStopTheProgramAndIsKeptAside) {
  folder.put(kSatellitesFileName, "[{\"norad_cat_id\": \"RS-44\"}]");
  ProgramRun run({"x", kEnterKey, kF7});
  ASSERT_EQ(run.run(), 0);
  EXPECT_EQ(folder.contentOf(std::string(kSatellitesFileName) + ".bad"), "[{\"norad_cat_id\": \"RS-44\"}]");
  const SatelliteMemoriesRead saved = readSatelliteMemories(folder.path(kSatellitesFileName));
  EXPECT_FALSE(saved.failure) << saved.failure->what;
  EXPECT_EQ(saved.memories.count(44909), 1u);
}

}  // namespace
}  // namespace ky
