// SPDX-License-Identifier: GPL-3.0-or-later
// Ten thousand rounds of the main cycle through the dispatcher: F1 opens the
// help, Esc comes back, and the main screen is drawn, the element file read
// and the orbit model built again every time. Memory and open files stay
// flat, and F7 at the end still leaves with the settings written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/screen_text.h"
#include "support/working_folder.h"
#include "platform/headless.h"
#include "platform/key_codes.h"
#include "shell/dispatcher.h"
#include "state/program.h"
#include "soak_support.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

constexpr long kEntries = 10'000;
constexpr char kSettingsLine[] =
    "36,-28,10,\"KYSAT-1\",\"soak.tle\",435,145,888,0,180,0,90,0,360,2,10,2,0\r\n";

TEST(MainScreenSoak, TenThousandEntriesKeepMemoryAndOpenFilesFlat) {
  WorkingFolder folder;
  fs::copy_file(soakElementFile(), "soak.tle");
  folder.put("ky_pz1.dat", kSettingsLine);

  MemoryWatch memory;
  Headless h;
  Program program{h.platform()};
  long entries = 0, helpPages = 0, otherPages = 0;
  long filesAtBaseline = 0;
  RunTimer timer;
  h.host.onPoll = [&] {
    const bool mainShown = showsMainScreen(h.screen);
    const bool helpShown = h.screen.rowText(3).find("Remarks on Ky_pz software") != std::string::npos;
    if (mainShown) {
      ++entries;
      if (entries == 100) {
        memory.takeBaseline();
        filesAtBaseline = openFileDescriptors();
      }
      if (entries > 100 && entries % 100 == 0) memory.sample();
      h.host.pushKey(entries == kEntries ? extendedKey(scan::F7) : extendedKey(scan::F1));
    } else if (helpShown) {
      ++helpPages;
      h.host.pushKey(KeyCode(1, kEsc));
    } else {
      ++otherPages;  // no key: the script ends and the test fails
    }
  };

  const int status = runProgram(program);
  const double seconds = timer.seconds();
  memory.finish();
  recordFigures("10000 main screen entries", memory, seconds);

  EXPECT_EQ(status, 0);
  EXPECT_EQ(entries, kEntries);
  EXPECT_EQ(helpPages, kEntries - 1);
  EXPECT_EQ(otherPages, 0);
  if (kResidentMemoryTellsGrowth) {
    EXPECT_LE(memory.rise(), kMegabyte) << "resident memory grew over the entries";
  }
  EXPECT_EQ(openFileDescriptors(), filesAtBaseline) << "a file left open by the main cycle";
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), kSettingsLine);
}

}  // namespace
}  // namespace ky
