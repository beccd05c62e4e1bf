// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files that are damaged, odd or not files at all: each start ends
// in the missing-settings page and the defaults, or reads what is there;
// nothing crashes and no number shows as an infinity or NaN.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/key_codes.h"
#include "text/line_prompt.h"
#include "text/message_page.h"
#include "station/settings_file.h"
#include "station_run.h"
#include "support/oulu_station.h"

namespace ky {
namespace {

const std::string kDefaultsLine = std::string(kDefaultSettingsLine) + "\r\n";

std::string fortyValues() {
  std::string line = "36,-28,10,\"KYSAT-1\",\"nasa.all\",435,145,0,0,0,0,90,0,360,2,10,10,0";
  for (int i = 18; i < 40; ++i) {
    line += ',';
    line += std::to_string(i);
  }
  return line + "\r\n";
}

struct BadSettings {
  const char* what;
  std::string content;
  bool messagePage;        // the "Datfile not found" page at start
  std::string savedAtExit;  // the file after F7
};

std::vector<BadSettings> badSettings() {
  return {
      {"truncated", "36,-28,10,\"KYSAT-1\",\"nasa.a", true, kDefaultsLine},
      // The fields read before the break that have no default are kept.
      {"truncated late", "36,-28,10,\"KYSAT-1\",\"nasa.all\",435,145,888,1", true,
       "65.05,25.5,10,\"AO-40\",\"nasa.all\",435,145,888,1,0,0,0,0,0,0,10,10,0\r\n"},
      {"letters for numbers", "abc,-28,10,\"KYSAT-1\",\"nasa.all\",435,145,0,0,0,0,90,0,360,2,10,10,0\r\n", true,
       kDefaultsLine},
      {"letters in a later number", "36,-28,10,\"KYSAT-1\",\"nasa.all\",4x5,145,0,0,0,0,90,0,360,2,10,10,0\r\n",
       true, kDefaultsLine},
      {"a number too large for 32 bits", "1E39,-28,10,\"KYSAT-1\",\"nasa.all\",435,145,0,0,0,0,90,0,360,2,10,10,0\r\n",
       true, kDefaultsLine},
      // Values past the 34th are damage, and the line no line of the
      // program's: the first 18 are kept as for any damage, the later ones
      // are at their defaults.
      {"40 values", fortyValues(), true,
       "65.05,25.5,10,\"AO-40\",\"nasa.all\",435,145,0,0,0,0,90,0,360,2,10,10,0\r\n"},
      {"10000 values", fortyValues().substr(0, fortyValues().size() - 2) + std::string(20000, ',') + "\r\n", true,
       "65.05,25.5,10,\"AO-40\",\"nasa.all\",435,145,0,0,0,0,90,0,360,2,10,10,0\r\n"},
      // Only the first line is read: NUL bytes after it are nothing of the
      // settings; before its end they are damage.
      {"NUL bytes after the line", kDefaultsLine + std::string(4096, '\0'), false, kDefaultsLine},
      {"a NUL byte in a value",
       std::string("36,-28,10,\"KYSAT") + '\0' + "-1\",\"nasa.all\",435,145,0,0,0,0,90,0,360,2,10,10,0\r\n", true,
       kDefaultsLine},
      // A station off the Earth and an uplink of 1E+12 MHz: damaged; the
      // uplink read before the break is not kept.
      {"impossible station", "1000,-28,1E+09,\"KYSAT-1\",\"nasa.all\",-435.3,1E+12,0,0,0,0,90,0,360,2,10,10,0\r\n",
       true, kDefaultsLine},
      {"impossible uplink before a break", "36,-28,10,\"KYSAT-1\",\"nasa.all\",-435.3,1E+12,888,0,0,0,90,0,360,2,10,10,x\r\n",
       true, "65.05,25.5,10,\"AO-40\",\"nasa.all\",-435.3,0,888,0,0,0,90,0,360,2,10,10,0\r\n"},
      {"missing closing quote", "36,-28,10,\"KYSAT-1\",\"nasa.all,435,145,0,0,0,0,90,0,360,2,10,10,0\r\n", true,
       kDefaultsLine},
      {"binary", std::string("\x00\xff\x01\"\x80,\r\n\x1a", 9), true, kDefaultsLine},
      {"empty", "", true, kDefaultsLine},
  };
}

class BadSettingsFile : public StationRun, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BadSettingsFile, StartsWithTheDefaultsOrWhatIsThereAndSavesAtExit) {
  const BadSettings bad = badSettings()[GetParam()];
  SCOPED_TRACE(bad.what);
  folder.put("ky_pz1.dat", bad.content);
  folder.put("nasa.all", kGoodElements);
  h.host.pushText("\r");  // the message page, or ignored on the main screen
  h.host.pushKey(extendedKey(scan::F7));
  h.host.pushKey("x");  // past the exit line that says where a damaged file is kept
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(saw(kDatfileNotFound), bad.messagePage);
  EXPECT_TRUE(saw("main screen"));
  EXPECT_EQ(badScreen, "") << "a screen showed an infinity or NaN";
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), bad.savedAtExit);
}

INSTANTIATE_TEST_SUITE_P(Table, BadSettingsFile, ::testing::Range<std::size_t>(0, badSettings().size()));

// A folder in place of the settings file: the defaults at start, and at F7
// the operator is told that the settings were not saved; the folder stays.
TEST_F(StationRun, SettingsPathThatIsAFolderStartsWithDefaultsAndTellsAtExit) {
  fs::create_directory(folder.path() / "ky_pz1.dat");
  folder.put("nasa.all", kGoodElements);
  std::string reasonRow;
  onLook = [&] {
    if (showsText(h.screen, "Settings  not  saved")) reasonRow = h.screen.rowText(15);
  };
  h.host.pushText("\r");
  h.host.pushKey(extendedKey(scan::F7));
  h.host.pushKey(extendedKey(scan::F7));  // on its page: leave without saving
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(saw(kDatfileNotFound));
  EXPECT_NE(reasonRow.find("ky_pz1.dat"), std::string::npos) << reasonRow;
  EXPECT_TRUE(fs::is_directory(folder.path() / "ky_pz1.dat"));
  EXPECT_FALSE(fs::exists(folder.path() / "ky_pz1.dat.new"));
}

// A settings path that cannot be read (a link through a plain file): the
// defaults at start; the exit does not replace what it could not read, so
// the operator is told and the link and the file stay.
TEST_F(StationRun, SettingsPathThatCannotBeReadStartsWithDefaults) {
  folder.put("notes.txt", "not a folder\n");
  fs::create_symlink("notes.txt/ky_pz1.dat", folder.path() / "ky_pz1.dat");
  folder.put("nasa.all", kGoodElements);
  h.host.pushText("\r");
  h.host.pushKey(extendedKey(scan::F7));
  h.host.pushKey(extendedKey(scan::F7));  // on the page of the failed write: leave
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(saw(kDatfileNotFound));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "ky_pz1.dat"));
  EXPECT_EQ(folder.contentOf("notes.txt"), "not a folder\n");
}

// A pipe in place of the settings file is not waited on at start, and at F7
// it is not replaced by a file: it is not the program's (a pipe or a device
// there is how an operator keeps no settings); the operator is told that it
// could not be read and is not replaced.
TEST_F(StationRun, SettingsPathThatIsAPipeStartsWithDefaultsAtOnceAndStaysAPipe) {
  ASSERT_EQ(::mkfifo((folder.path() / "ky_pz1.dat").c_str(), 0600), 0);
  folder.put("nasa.all", kGoodElements);
  std::string reasonRow;
  onLook = [&] {
    if (showsText(h.screen, "Settings  not  saved")) reasonRow = h.screen.rowText(15);
  };
  h.host.pushText("\r");
  h.host.pushKey(extendedKey(scan::F7));
  h.host.pushKey(extendedKey(scan::F7));  // on the page of the failed write: leave
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(saw(kDatfileNotFound));
  EXPECT_EQ(fs::status(folder.path() / "ky_pz1.dat").type(), fs::file_type::fifo);
  EXPECT_NE(reasonRow.find("ky_pz1.dat: not a regular file"), std::string::npos) << reasonRow;
}

// "Keep no settings": ky_pz1.dat a link to the null device (made in the
// test's folder with its numbers). F7 leaves the device as it is.
TEST_F(StationRun, SettingsLinkToADeviceStaysADeviceAfterF7) {
  const fs::path device = folder.path() / "null";
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) GTEST_SKIP() << "only root may make a device";
  fs::create_symlink("null", folder.path() / "ky_pz1.dat");
  folder.put("nasa.all", kGoodElements);
  h.host.pushText("\r");
  h.host.pushKey(extendedKey(scan::F7));
  h.host.pushKey(extendedKey(scan::F7));  // on the page of the failed write: leave
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(saw(kDatfileNotFound));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "ky_pz1.dat"));
  struct stat info {};
  ASSERT_EQ(::stat(device.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(info.st_rdev, ::makedev(1, 3));
  EXPECT_FALSE(fs::exists(folder.path() / "null.bad"));
}

// The settings file's quoted strings cannot hold a double quote, so the F4
// page takes none: typed inside a name, it is not taken (a line says so),
// and the name comes back whole at the next start.
TEST_F(StationRun, ADoubleQuoteTypedInANameIsNotTakenAndTheNameSurvives) {
  folder.put("ky_pz1.dat", settingsFor("KYSAT-1", "nasa.all"));
  folder.put("nasa.all", kGoodElements);
  folder.put("mysats.tle", kGoodElements);
  bool told = false;
  onLook = [&] { told = told || showsText(h.screen, std::string(kNotTaken)); };
  // F4, "5" the element file name, Esc back to the main screen, F7.
  h.host.pushKey(extendedKey(scan::F4));
  h.host.pushText("5my\"sats.tle\r");
  h.host.pushKey(KeyCode(1, kEsc));
  h.host.pushKey(extendedKey(scan::F7));
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(program.settings.elementFileName, "mysats.tle");
  EXPECT_TRUE(told);

  // The next start reads the file it wrote.
  StationSettings again;
  ASSERT_TRUE(readSettings(again, (folder.path() / "ky_pz1.dat").string())) << folder.contentOf("ky_pz1.dat");
  EXPECT_EQ(again.elementFileName, "mysats.tle");
  EXPECT_EQ(again.satelliteName, "KYSAT-1");
  EXPECT_EQ(again.latitudeDeg, 36.0f);
  EXPECT_EQ(settingsLine(again), settingsLine(program.settings));
}

// A hand-written file may hold a name with a double quote inside it (an
// unquoted value runs to its comma). The file's strings cannot hold one, so
// the exit writes the name's default in its place (the file never held a good
// one) and says so; the next start reads every setting.
TEST_F(StationRun, NamesWithADoubleQuoteInsideAreNotWrittenAndTheNextStartReadsAll) {
  folder.put("ky_pz1.dat", "36,-28,10,\"KYSAT-1\",my\"sats.tle,435,145,0,0,0,0,90,0,360,2,10,10,0\r\n");
  folder.put("my\"sats.tle", kGoodElements);
  h.host.pushKey(extendedKey(scan::F7));
  h.host.pushKeyAfterPolls("x", 3);
  testing::internal::CaptureStderr();
  ASSERT_EQ(run(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(saw("main screen"));
  EXPECT_FALSE(saw(kDatfileNotFound));
  EXPECT_NE(said.find("elementFileName holds a double quote or a control character; kept \"nasa.all\""),
            std::string::npos)
      << said;

  StationSettings again;
  ASSERT_TRUE(readSettings(again, (folder.path() / "ky_pz1.dat").string())) << folder.contentOf("ky_pz1.dat");
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), settingsFor("KYSAT-1", "nasa.all"));
}

// Names with quotes anywhere: each is read back as it was written, or, when
// the file cannot hold it, refused whole with the rest of the line intact.
TEST(SettingsNames, EveryNameIsReadBackOrRefusedWhole) {
  const WorkingFolder folder;
  const std::string path = (folder.path() / "ky_pz1.dat").string();
  for (const std::string name : {"AO\"40", "AO\"", "A\"B\"C", "X\"\"Y", "A\" B", "X \"", "A\"\"", "AO-40 (P3D)", "ÄÖ-SAT"}) {
    StationSettings s;
    applyDefaultSettings(s);
    s.satelliteName = name;
    s.elementFileName = name + ".tle";
    s.meterSpanKHz = 20;
    ASSERT_EQ(writeSettings(s, path).text(), "");
    StationSettings again;
    EXPECT_TRUE(readSettings(again, path)) << name;
    const bool fits = name.find('"') == std::string::npos;
    EXPECT_EQ(again.satelliteName, fits ? name : "AO-40");
    EXPECT_EQ(again.elementFileName, fits ? name + ".tle" : "nasa.all");
    EXPECT_EQ(again.meterSpanKHz, 20.0f) << name;
  }
}

}  // namespace
}  // namespace ky
