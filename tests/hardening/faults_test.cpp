// SPDX-License-Identifier: GPL-3.0-or-later
// Faults while the program runs: the settings cannot be written at F7, and
// the element file changes under the running program.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "platform/key_codes.h"
#include "text/message_page.h"
#include "station_run.h"
#include "support/write_faults.h"

namespace ky {
namespace {

// F7 when the new settings file cannot be made or filled: the old file stays
// as it was, the page of the failed write says why, and the exit status says
// so too.
struct WriteFault {
  const char* what;
  // Sets the fault up for as long as what it returns lives; nullptr when it
  // cannot be made here.
  std::function<std::shared_ptr<void>(const fs::path& folder)> arrange;
  const char* reason;
};

class SettingsWriteFault : public StationRun, public ::testing::WithParamInterface<int> {};

TEST_P(SettingsWriteFault, KeepsTheOldFileAndTellsTheOperator) {
  const WriteFault faults[] = {
      {"the folder is read-only",
       [](const fs::path& where) -> std::shared_ptr<void> {
         auto closed = std::make_shared<ReadOnlyFolder>(where.string());
         return closed->works() ? closed : nullptr;
       },
       "cannot create"},
      {"the disk is full", [](const fs::path&) { return std::make_shared<FileSizeLimit>(8); }, "cannot write"},
  };
  const WriteFault& fault = faults[GetParam()];
  SCOPED_TRACE(fault.what);

  const std::string old = settingsFor("KYSAT-1", "nasa.all");
  folder.put("ky_pz1.dat", old);
  folder.put("nasa.all", kGoodElements);
  std::string reasonRow;
  onLook = [&] {
    if (showsText(h.screen, "Settings  not  saved")) reasonRow = h.screen.rowText(15);
  };
  // Change a setting on the F4 page so the file would differ, then F7, and
  // F7 again on the page of the failed write: leave without saving.
  h.host.pushKey(extendedKey(scan::F4));
  h.host.pushText("3123\r");
  h.host.pushKey(KeyCode(1, kEsc));
  h.host.pushKey(extendedKey(scan::F7));
  h.host.pushKey(extendedKey(scan::F7));
  {
    const std::shared_ptr<void> arranged = fault.arrange(folder.path());
    if (!arranged) GTEST_SKIP() << "no read-only folder can be made here";
    EXPECT_EQ(run(), 1);
  }
  EXPECT_EQ(program.settings.heightM, 123.0f);
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), old);
  EXPECT_NE(reasonRow.find(fault.reason), std::string::npos) << reasonRow;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "ky_pz1.dat" || name == "nasa.all") << "left behind: " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsWriteFault, ::testing::Values(0, 1));

// The element file changed while the program runs (the operator on the F4
// page, another program replacing the file): the next main screen reads it
// as it is then.
class ElementFileChange : public StationRun {
 protected:
  // Runs: main screen, F4, then `change` while the F4 page waits, Esc back to
  // the main screen; leaves by the sun if that main screen has no set.
  // `watch` looks at every poll.
  int runWithChange(std::function<void()> change, std::function<void()> watch = {}) {
    folder.put("ky_pz1.dat", settingsFor("KYSAT-1", "nasa.all"));
    folder.put("nasa.all", kGoodElements);
    bool changed = false;
    onLook = [&, change, watch] {
      if (!changed && pageShown() == "F4 page") {
        changed = true;
        change();
      }
      if (watch) watch();
    };
    h.host.pushKey(extendedKey(scan::F4));
    h.host.pushKey(KeyCode(1, kEsc));
    // On the main screen these are ignored; after the message page they
    // choose the sun on the F4 page.
    h.host.pushText("\r4SUN\r\r");
    h.host.pushKey(KeyCode(1, kEsc));
    h.host.pushKey(extendedKey(scan::F7));
    return run();
  }
};

TEST_F(ElementFileChange, DeletedFileIsTheMessagePageAtTheNextMainScreen) {
  EXPECT_EQ(runWithChange([&] { fs::remove(folder.path() / "nasa.all"); }), 0);
  EXPECT_TRUE(sawThen("F4 page", kKeplerDataNotFound));
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), settingsFor("SUN", "nasa.all"));
}

TEST_F(ElementFileChange, TruncatedFileIsTheMessagePageAtTheNextMainScreen) {
  EXPECT_EQ(runWithChange([&] { fs::resize_file(folder.path() / "nasa.all", std::string(kGoodElements).find("2 99901") + 20); }), 0);
  EXPECT_TRUE(sawThen("F4 page", kKeplerDataNotFound));
  EXPECT_EQ(badScreen, "");
}

// A set whose orbit model cannot be built (eccentricity 1.5): the message
// page, and nothing in force behind it, not even the set before.
TEST_F(ElementFileChange, SetWithoutAModelLeavesNoSatelliteInForce) {
  bool loadedBefore = false;
  int satellitesOnTheMessagePage = 0;
  const int status = runWithChange(
      [&] {
        loadedBefore = program.satellite.has_value();
        std::string replaced = kGoodElements;
        replaced.replace(replaced.find(" 0006703 "), 9, " 1.5E+07 ");
        folder.put("nasa.all", replaced);
      },
      [&] {
        if (pageShown() == kKeplerDataNotFound && program.satellite) ++satellitesOnTheMessagePage;
      });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(loadedBefore);
  EXPECT_TRUE(sawThen("F4 page", kKeplerDataNotFound));
  EXPECT_EQ(satellitesOnTheMessagePage, 0);
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), settingsFor("SUN", "nasa.all"));
}

TEST_F(ElementFileChange, ReplacedFileGivesItsNewSetAtTheNextMainScreen) {
  float inclinationBefore = 0;
  const int status = runWithChange([&] {
    inclinationBefore = program.satellite.value().elements.inclinationDeg;
    std::string replaced = kGoodElements;
    replaced.replace(replaced.find(" 51.6416 "), 9, " 98.1000 ");
    const fs::path fresh = folder.path() / "nasa.all.tmp";
    std::ofstream(fresh, std::ios::binary) << replaced;
    fs::rename(fresh, folder.path() / "nasa.all");
  });
  EXPECT_EQ(status, 0);
  EXPECT_FLOAT_EQ(inclinationBefore, 51.6416f);
  ASSERT_TRUE(program.satellite.has_value());
  EXPECT_FLOAT_EQ(program.satellite->elements.inclinationDeg, 98.1f);
  EXPECT_FALSE(saw(kKeplerDataNotFound));
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), settingsFor("KYSAT-1", "nasa.all"));
}

}  // namespace
}  // namespace ky
