// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

#include "platform/headless.h"
#include "shell/dispatcher.h"
#include "shell/main_cycle.h"
#include "shell/unsaved_settings_page.h"
#include "support/station_model.h"
#include "station/settings_file.h"
#include "support/oulu_station.h"
#include "support/screen_text.h"
#include "support/until_keys_end.h"
#include "support/without_file_rights.h"
#include "support/working_folder.h"
#include "support/write_faults.h"
#include "text/message_page.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

// A clock that notes each reading: the main screen reads it for its date
// header after its panels and the Main keys list are drawn (and then once a
// second for its clock, the date header shown).
class WatchedClock : public FakeClock {
 public:
  explicit WatchedClock(std::function<void()> onRead) : onRead_(std::move(onRead)) {}
  ClockReading now() override {
    onRead_();
    return FakeClock::now();
  }

 private:
  std::function<void()> onRead_;
};

const std::string kDefaultLine = std::string(kDefaultSettingsLine) + "\r\n";

// Each test runs in a fresh working folder, where the program keeps its
// settings file. The pages seen are noted at every key poll and clock read.
class MainCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    h.host.onPoll = [this] { note(pageShown()); };
  }

  void putElementFile() { fs::copy_file(fs::path(KY_TEST_DATA) / "shell" / "nasa.all", folder_.path("nasa.all")); }
  void putSettings(const std::string& line) { folder_.put("ky_pz1.dat", line + "\r\n"); }
  std::string settingsFile() const { return folder_.contentOf("ky_pz1.dat"); }

  std::string pageShown() const { return ky::pageShown(h.screen); }
  void note(const std::string& page) {
    if (pages.empty() || pages.back() != page) pages.push_back(page);
  }

  // Runs the program until it ends (its status) or the key script runs out (-1).
  int run() {
    return untilKeysEnd([&] { return runProgram(program); }).value_or(-1);
  }

  Headless h;
  int mainScreenDrawings = 0;
  WatchedClock clock{[this] {
    if (pageShown() == "main screen" && textAt(h.screen, 3, 26, 10) == std::string(10, ' ')) ++mainScreenDrawings;
    note(pageShown());
  }};
  Program program{Platform{h.screen, h.host, clock, h.port}};
  std::vector<std::string> pages;
  WorkingFolder folder_;  // the working directory, where the program keeps its settings file
};

const KeyCode kF7 = extendedKey(scan::F7);

TEST_F(MainCycle, NoSettingsAndNoElementsGiveBothMessagesThenTheF4Page) {
  h.host.pushText("\r\r");
  EXPECT_EQ(run(), -1);  // the F4 page waits for a key the script does not give
  EXPECT_EQ(pages, (std::vector<std::string>{"***  Datfile  not  found! ***", "main screen",
                                             "***  Kepler data  not  found! ***", "F4 page"}));
  EXPECT_EQ(program.settings.satelliteName, "AO-40");
  EXPECT_FALSE(program.satellite.has_value());
}

TEST_F(MainCycle, F7WithoutSettingsFileWritesTheDefaultLine) {
  putElementFile();
  h.host.pushText("\r");
  h.host.pushKey(kF7);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(settingsFile(), kDefaultLine);
  EXPECT_EQ(h.screen.rowText(29).substr(2, 76), "           Exit" + std::string(61, ' '));
  EXPECT_TRUE(h.port.events().empty());  // rotator status 0: nothing sent
  EXPECT_EQ(h.screen.palette(0).blue, 45);
  EXPECT_EQ(h.screen.palette(8).red, 8);
  EXPECT_EQ(h.screen.palette(14).green, 50);
  EXPECT_EQ(h.screen.palette(3).blue, 40);
}

TEST_F(MainCycle, OtherKeysAreIgnoredAndCapitalAExitsParkingOnlyForStatusOne) {
  for (const char* status : {"1", "5", "0"}) {
    putSettings(std::string("60,25,10,\"SUN\",\"none.txt\",145.9,435.1,888,10,180,0,90,0,360,1,10,10,") + status);
    h.port.clear();
    mainScreenDrawings = 0;
    h.host.pushKey(extendedKey(scan::F9));
    h.host.pushKey(extendedKey(scan::Up));
    h.host.pushKey(extendedKey(scan::Left));
    h.host.pushText("adB1");
    h.host.pushKey(extendedKey(scan::F8));
    h.host.pushText("A");
    EXPECT_EQ(run(), 0) << status;
    EXPECT_EQ(mainScreenDrawings, 1) << status;  // no key led anywhere
    EXPECT_EQ(pages, std::vector<std::string>{"main screen"}) << status;
    bool parked = false;
    for (const auto& event : h.port.events()) parked |= event.kind == RecordingPort::Event::Write && event.address == 888;
    EXPECT_EQ(parked, std::string(status) == "1") << status;
    EXPECT_EQ(settingsFile(),
              std::string("60,25,10,\"SUN\",\"none.txt\",145.9,435.1,888,10,180,0,90,0,360,1,10,10,") + status + "\r\n");
    pages.clear();
  }
}

TEST_F(MainCycle, SemicolonOpensHelpAndTheMainScreenComesBack) {
  putSettings("60,25,10,\"SUN\",\"none.txt\",0,0,0,0,0,0,0,0,0,0,10,10,0");
  h.host.pushText(";");
  h.host.pushKey(KeyCode(1, kEsc));
  h.host.pushKey(kF7);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(pages, (std::vector<std::string>{"main screen", "help", "main screen"}));
  EXPECT_EQ(mainScreenDrawings, 2);
}

TEST_F(MainCycle, MeaninglessElementSetShowsTheKeplerMessageThenTheF4Page) {
  putElementFile();
  putSettings("60,25,10,\"BAD-MM0\",\"nasa.all\",0,0,0,0,0,0,0,0,0,0,10,10,0");
  h.host.pushText("\r");
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(pages, (std::vector<std::string>{"main screen", "***  Kepler data  not  found! ***", "F4 page"}));
}

TEST_F(MainCycle, CloseRequestLeavesLikeF7) {
  putElementFile();
  putSettings("1.5,2.5,3,\"AO-40\",\"nasa.all\",0,0,888,0,0,0,0,0,0,0,10,10,1");
  h.host.onPoll = [this] { h.host.requestQuit(); };
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(settingsFile(), "1.5,2.5,3,\"AO-40\",\"nasa.all\",0,0,888,0,0,0,0,0,0,0,10,10,1\r\n");
  EXPECT_FALSE(h.port.events().empty());  // parked
}

TEST_F(MainCycle, FailedSettingsWriteShowsItsPageAndF7LeavesKeepingTheOldFile) {
  putElementFile();
  const std::string line = "1.5,2.5,3,\"AO-40\",\"nasa.all\",0,0,888,0,0,0,0,0,0,0,10,10,1";
  putSettings(line);
  h.host.pushKey(kF7);
  h.host.pushKey("x");  // ignored on the page
  std::vector<std::string> rows;
  h.host.onPoll = [&] {
    note(pageShown());
    if (pageShown() == kSettingsNotSaved && rows.empty()) {
      for (int row = 1; row <= Framebuffer::kRows; ++row) rows.push_back(h.screen.rowText(row));
      h.host.pushKey(kF7);
    }
  };
  {
    const FileSizeLimit fullDisk(8);
    EXPECT_EQ(run(), 1);
  }
  EXPECT_EQ(settingsFile(), line + "\r\n");
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows[10].substr(9, 30), kSettingsNotSaved);
  EXPECT_EQ(rows[12].substr(9, 47), "The settings could not be written in the folder");
  EXPECT_EQ(rows[13].substr(9, folder_.path().string().size()), folder_.path().string());
  EXPECT_EQ(rows[14].substr(9, 36), "cannot write ky_pz1.dat: file too la") << rows[14];
  EXPECT_EQ(rows[14].find(".new"), std::string::npos) << rows[14];
  EXPECT_EQ(rows[16].substr(9, 30), "<esc>  back to the main screen");
  EXPECT_EQ(rows[19].substr(9, 32), "<F7>   leave without saving them");
  EXPECT_FALSE(h.port.events().empty());  // leaving anyway parks the rotator
}

// A folder the settings cannot be written in: Esc on the page goes back to
// the main screen with every change kept; once the folder can be written the
// next F7 saves them.
TEST_F(MainCycle, FailedSettingsWriteEscGoesBackWithTheChangesKept) {
  putElementFile();
  putSettings("1.5,2.5,3,\"AO-40\",\"nasa.all\",0,0,888,0,0,0,0,0,0,0,10,10,1");
  auto readOnly = std::make_unique<ReadOnlyFolder>(folder_.path().string());
  if (!readOnly->works()) GTEST_SKIP() << "no read-only folder can be made here";
  // F4: height 123; back; F7 fails.
  h.host.pushKey(extendedKey(scan::F4));
  h.host.pushText("3123\r");
  h.host.pushKey(KeyCode(1, kEsc));
  h.host.pushKey(kF7);
  bool answered = false;
  h.host.onPoll = [&] {
    note(pageShown());
    if (pageShown() == kSettingsNotSaved && !answered) {
      answered = true;
      h.host.pushKey(KeyCode(1, kEsc));
    } else if (answered && pageShown() == "main screen" && readOnly) {
      readOnly.reset();  // the operator mends the folder, then leaves again
      h.host.pushKey(kF7);
    }
  };
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(pages, (std::vector<std::string>{"main screen", "F4 page", "main screen", kSettingsNotSaved,
                                             "main screen"}));
  EXPECT_EQ(program.settings.heightM, 123.0f);
  EXPECT_EQ(settingsFile(), "1.5,2.5,123,\"AO-40\",\"nasa.all\",0,0,888,0,0,0,0,0,0,0,10,10,1\r\n");
  // Going back parked nothing: only the exit that left did.
  StationModel model;
  model.apply(h.port.events(), 888);
  EXPECT_EQ(model.discharges, 1);
}

// The window goes right after a close request: a failed write is said on
// standard error too.
TEST_F(MainCycle, FailedSettingsWriteAfterACloseRequestGoesToStandardError) {
  putElementFile();
  // A settings line longer than the disk's room, which the lines on standard
  // error (captured in a file) stay within.
  putSettings("1.5,2.5,3,\"AO-40\",\"nasa.all\",0,0,0,0,0,0,0,0,0,0,10,10,0,\"\",\"\",\"http://127.0.0.1/" +
              std::string(400, 'x') + "\"");
  h.host.onPoll = [this] {
    if (pageShown() == "main screen") h.host.requestQuit();
  };
  testing::internal::CaptureStderr();
  {
    const FileSizeLimit fullDisk(300);
    EXPECT_EQ(run(), 1);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("settings not saved: cannot write ky_pz1.dat: file too large"), std::string::npos) << said;
  EXPECT_NE(said.find("(in " + folder_.path().string() + ")"), std::string::npos) << said;
  // No page that waits: the status row says it for a moment.
  EXPECT_NE(pageShown(), kSettingsNotSaved);
  EXPECT_EQ(h.screen.rowText(29).substr(2, 20), "Settings not saved: ");
  EXPECT_EQ(h.host.idles().back(), std::chrono::seconds(3));
}

// A close request while the page of a failed write waits leaves at once.
TEST_F(MainCycle, CloseOnThePageOfAFailedWriteLeaves) {
  putElementFile();
  // Longer than the disk's room, as above.
  putSettings("1.5,2.5,3,\"AO-40\",\"nasa.all\",0,0,0,0,0,0,0,0,0,0,10,10,0,\"\",\"\",\"http://127.0.0.1/" +
              std::string(400, 'x') + "\"");
  h.host.pushKey(kF7);
  h.host.onPoll = [this] {
    note(pageShown());
    if (pageShown() == kSettingsNotSaved) h.host.requestQuit();
  };
  testing::internal::CaptureStderr();
  {
    const FileSizeLimit fullDisk(300);
    EXPECT_EQ(run(), 1);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("settings not saved: cannot write ky_pz1.dat: file too large"), std::string::npos) << said;
  EXPECT_EQ(pages.back(), kSettingsNotSaved);
}

const char kDamagedLine[] =
    "12.5,-33.25,100,\"ISS (ZARYA)\",\"nasa.all\",145.8,-435.5,0,5,180,0,90,0,360,2,10,10,x\r\n";

// The operator has changed nothing while a start-up message shows: a close
// request there ends the run and leaves the settings file as it is. From the
// F4 page after them a close request saves, as F7 does.
TEST_F(MainCycle, CloseOnAStartUpMessageLeavesTheSettingsFileAlone) {
  struct Case {
    const char* what;
    bool settings, elements;
    std::string closeOn;
    bool written;
  } cases[] = {
      {"damaged settings", true, true, "***  Datfile  not  found! ***", false},
      {"no settings file", false, true, "***  Datfile  not  found! ***", false},
      {"no element file", true, false, "***  Kepler data  not  found! ***", false},
      {"F4 page after the element message", true, false, "F4 page", true},
      {"main screen after the settings message", true, true, "main screen", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(folder_.path("ky_pz1.dat"));
    fs::remove(folder_.path("ky_pz1.dat.bad"));
    fs::remove(folder_.path("nasa.all"));
    if (c.settings) folder_.put("ky_pz1.dat", kDamagedLine);
    if (c.elements) putElementFile();
    Headless fresh;
    Program run{fresh.platform()};
    fresh.host.pushText("\r\r");  // past the messages when the case closes later
    fresh.host.onPoll = [&] {
      if (ky::pageShown(fresh.screen) == c.closeOn) fresh.host.requestQuit();
    };
    int status = -1;
    try {
      status = runProgram(run);
    } catch (const HeadlessScriptEnded&) {
    }
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fresh.host.quitRequested());
    if (!c.written) {
      EXPECT_EQ(fs::exists(folder_.path("ky_pz1.dat")), c.settings);
      if (c.settings) {
        EXPECT_EQ(settingsFile(), kDamagedLine);
      }
    } else {
      EXPECT_NE(settingsFile(), kDamagedLine);
      EXPECT_EQ(settingsFile().rfind("65.05,25.5,10,\"AO-40\"", 0), 0u) << settingsFile();
    }
  }
}

// A damaged file is not lost at the first exit: it is kept beside the new
// one, and the exit line says where.
TEST_F(MainCycle, FirstExitAfterADamagedFileKeepsItAsBad) {
  putElementFile();
  folder_.put("ky_pz1.dat", kDamagedLine);
  folder_.put("ky_pz1.dat.bad", "an older copy");
  h.host.pushText("\r");
  h.host.pushKey(kF7);
  std::string exitRow;  // the status row at the last key wait
  h.host.onPoll = [&] {
    exitRow = h.screen.rowText(29);
    if (exitRow.find("<any key>") != std::string::npos) h.host.pushKey("x");
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(folder_.contentOf("ky_pz1.dat.bad"), kDamagedLine);
  EXPECT_EQ(settingsFile().rfind("65.05,25.5,10,\"AO-40\"", 0), 0u) << settingsFile();
  EXPECT_EQ(exitRow.substr(2, 15), "           Exit") << exitRow;
  EXPECT_NE(exitRow.find("kept as ky_pz1.dat.bad   <any key>"), std::string::npos) << exitRow;
}

// A damaged copy that cannot be kept (a folder of that name) does not cost
// the new settings; the exit line and standard error say it was not kept.
TEST_F(MainCycle, ADamagedFileThatCannotBeKeptStillLetsTheSettingsBeSaved) {
  putElementFile();
  folder_.put("ky_pz1.dat", kDamagedLine);
  fs::create_directory(folder_.path("ky_pz1.dat.bad"));
  h.host.pushText("\r");
  h.host.pushKey(kF7);
  h.host.pushKeyAfterPolls("x", 1000);  // the exit line stays until a key
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(settingsFile().rfind("65.05,25.5,10,\"AO-40\"", 0), 0u) << settingsFile();
  EXPECT_TRUE(fs::is_directory(folder_.path("ky_pz1.dat.bad")));
  EXPECT_NE(h.screen.rowText(29).find("Exit   (the damaged settings file could not be kept)"), std::string::npos)
      << h.screen.rowText(29);
  EXPECT_EQ(said, "ky_pz: ky_pz1.dat: value 18 (rotatorEnabled) is not a number: x\n"
                 "ky_pz: the damaged settings file could not be kept as ky_pz1.dat.bad: is a directory\n");
}

// A settings file that is there but cannot be read (no right to it) may
// hold good settings: it is no damaged file. The start page and standard
// error say that it cannot be read and why; F7 does not replace it (the page
// of a failed save says so and why) and keeps no copy of it, so it is there
// as it was for the operator to mend, at this exit and at the next.
class UnreadableSettings : public MainCycle {
 protected:
  const std::string line = "1.5,2.5,3,\"KYSAT-1\",\"nasa.all\",0,0,888,0,0,0,0,0,0,0,10,10,1";
  void SetUp() override {
    MainCycle::SetUp();
    putElementFile();
    putSettings(line);
    ASSERT_EQ(::chmod("ky_pz1.dat", 0), 0);
  }
  // A run as the operator's own user would have it (root's right to read
  // any file given up), its standard error in `said`.
  int runUnprivileged(const std::function<int()>& body) {
    int status = -2;
    testing::internal::CaptureStderr();
    const bool dropped = withoutOverridingPermissions([&] { status = body(); });
    said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(dropped);
    return status;
  }
  int runUnprivileged() {
    return runUnprivileged([this] { return run(); });
  }
  // The file is as it was, mode 000 and all, and nothing is beside it.
  void expectTheFileAsItWas() {
    struct stat info {};
    ASSERT_EQ(::stat("ky_pz1.dat", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0u);
    ::chmod("ky_pz1.dat", 0600);
    EXPECT_EQ(settingsFile(), line + "\r\n");
    ::chmod("ky_pz1.dat", 0);
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      EXPECT_TRUE(entry.path().filename() == "ky_pz1.dat" || entry.path().filename() == "nasa.all") << entry.path();
  }
  std::string said;
};

TEST_F(UnreadableSettings, TheStartSaysWhyAndF7LeavesTheFileAsItIs) {
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    Headless fresh;
    Program second{fresh.platform()};
    std::vector<std::string> startPage, unsavedPage;
    fresh.host.onPoll = [&] {
      const std::string page = ky::pageShown(fresh.screen);
      if (page == kDatfileNotFound && startPage.empty()) {
        for (int row = 13; row <= 19; ++row) startPage.push_back(trimmedRow(fresh.screen, row));
        fresh.host.pushText("\r");
      } else if (page == "main screen" && unsavedPage.empty()) {
        fresh.host.pushKey(kF7);
      } else if (page == kSettingsNotSaved && unsavedPage.empty()) {
        for (int row = 11; row <= 20; ++row) unsavedPage.push_back(trimmedRow(fresh.screen, row));
        fresh.host.pushKey(kF7);  // leave without saving
      }
    };
    EXPECT_EQ(runUnprivileged([&] { return untilKeysEnd([&] { return runProgram(second); }).value_or(-1); }), 1);
    const std::string at(24, ' ');
    EXPECT_EQ(startPage, (std::vector<std::string>{at + "***  Datfile  not  found! ***",
                                                   at + "ky_pz1.dat cannot be read: permission denied",
                                                   at + "Continue: <enter>", "", at + "?", "",
                                                   at + "It is not replaced at F7: mend it, then start again"}));
    ASSERT_EQ(unsavedPage.size(), 10u);
    const std::string page(9, ' ');
    EXPECT_EQ(unsavedPage[2], page + "The settings file could not be read at the start: it is not replaced");
    EXPECT_EQ(unsavedPage[3], page + folder_.path().string());
    EXPECT_EQ(unsavedPage[4], page + "ky_pz1.dat: permission denied");
    EXPECT_EQ(unsavedPage[9], page + "<F7>   leave without saving them; the file stays as it is");
    EXPECT_EQ(said, "ky_pz: ky_pz1.dat cannot be read: permission denied; it is not replaced at the exit\n");
    expectTheFileAsItWas();
  }
}

// Esc on that page goes back with the changes in memory; once the operator
// has moved the file aside, F7 saves them in a new one.
TEST_F(UnreadableSettings, MovedAsideTheNextF7SavesTheChanges) {
  h.host.pushText("\r");
  h.host.pushKey(extendedKey(scan::F4));
  h.host.pushText("3123\r");
  h.host.pushKey(KeyCode(1, kEsc));
  h.host.pushKey(kF7);
  bool answered = false, moved = false;
  h.host.onPoll = [&] {
    note(pageShown());
    if (pageShown() == kSettingsNotSaved && !answered) {
      answered = true;
      h.host.pushKey(KeyCode(1, kEsc));
    } else if (answered && !moved && pageShown() == "main screen") {
      moved = true;
      ASSERT_EQ(::rename("ky_pz1.dat", "ky_pz1.dat.mine"), 0);
      h.host.pushKey(kF7);
    }
  };
  EXPECT_EQ(runUnprivileged(), 0);
  EXPECT_TRUE(moved);
  EXPECT_EQ(settingsFile().rfind("65.05,25.5,123,\"AO-40\"", 0), 0u) << settingsFile();
  ::chmod("ky_pz1.dat.mine", 0600);
  EXPECT_EQ(folder_.contentOf("ky_pz1.dat.mine"), line + "\r\n");
}

// A close request or a signal does not wait on a page: standard error says
// why the settings were not saved, and the file stays.
TEST_F(UnreadableSettings, ACloseRequestSaysItOnStandardError) {
  h.host.pushText("\r");
  h.host.onPoll = [this] {
    if (pageShown() == "main screen") h.host.requestQuit();
  };
  EXPECT_EQ(runUnprivileged(), 1);
  EXPECT_NE(said.find("ky_pz: settings not saved: ky_pz1.dat could not be read at the start (permission denied), so "
                      "it is not replaced (in " +
                      folder_.path().string() + ")\n"),
            std::string::npos)
      << said;
  expectTheFileAsItWas();
}

// A good or a missing file is replaced without a copy.
TEST_F(MainCycle, ExitAfterAGoodOrMissingFileKeepsNoCopy) {
  putElementFile();
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    if (present) putSettings("1.5,2.5,3,\"AO-40\",\"nasa.all\",0,0,0,0,0,0,0,0,0,0,10,10,0");
    else fs::remove(folder_.path("ky_pz1.dat"));
    Headless fresh;
    Program run{fresh.platform()};
    if (!present) fresh.host.pushText("\r");
    fresh.host.pushKey(kF7);
    EXPECT_EQ(runProgram(run), 0);
    EXPECT_FALSE(fs::exists(folder_.path("ky_pz1.dat.bad")));
    EXPECT_EQ(fresh.screen.rowText(29).find("kept"), std::string::npos);
  }
}


// Frequencies are kept to the hertz from the F4 prompt through F7 to the
// next start.
TEST_F(MainCycle, TypedFrequenciesSurviveTheExitAndTheNextStartToTheHertz) {
  putElementFile();
  putSettings("1.5,2.5,3,\"AO-40\",\"nasa.all\",0,0,0,0,0,0,0,0,0,0,10,10,0");
  h.host.pushKey(extendedKey(scan::F4));
  h.host.pushText("610489.755\r7435.012345\r");
  h.host.pushKey(KeyCode(1, kEsc));
  h.host.pushKey(kF7);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(settingsFile(), "1.5,2.5,3,\"AO-40\",\"nasa.all\",10489.755,435.012345,0,0,0,0,0,0,0,0,10,10,0\r\n");

  Headless next;
  Program again{next.platform()};
  startProgram(again);
  EXPECT_EQ(std::llround(again.settings.downlinkMHz * 1e6), 10489755000);
  EXPECT_EQ(std::llround(again.settings.uplinkMHz * 1e6), 435012345);
}

// A value gone bad in the run (a link's reading, say) never reaches the
// file: the value the file held stays, and the exit says which one.
TEST_F(MainCycle, AValueTheFileCannotHoldKeepsTheOneTheFileHeldAndIsTold) {
  putElementFile();
  putSettings("1.5,2.5,3,\"AO-40\",\"nasa.all\",435.3,145.9,0,0,0,0,0,0,0,0,10,10,0");
  h.host.onPoll = [this] {
    note(pageShown());
    if (pageShown() == "main screen") program.settings.downlinkMHz = std::numeric_limits<double>::quiet_NaN();
  };
  h.host.pushKey(kF7);
  h.host.pushKeyAfterPolls("x", 3);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(settingsFile(), "1.5,2.5,3,\"AO-40\",\"nasa.all\",435.3,145.9,0,0,0,0,0,0,0,0,10,10,0\r\n");
  const std::string notice = "downlinkMHz is not a number the file can hold; kept 435.3";
  EXPECT_NE(said.find("ky_pz: settings: " + notice), std::string::npos) << said;
  EXPECT_EQ(h.screen.rowText(29).substr(2, 11 + notice.size()), "Not saved: " + notice) << h.screen.rowText(29);
}

}  // namespace
}  // namespace ky
