#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/headless.h"
#include "shell/dispatcher.h"
#include "station/settings_file.h"
#include "support/oulu_station.h"
#include "support/screen_text.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

// A clock that notes each reading: the main screen reads it for its date
// header after its panels and the Main keys list are drawn.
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
    if (pageShown() == "main screen") ++mainScreenDrawings;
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
  EXPECT_FALSE(program.elementsLoaded);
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
    h.host.pushKey(extendedKey(scan::F2));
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

TEST_F(MainCycle, FailedSettingsWriteIsShownAndKeepsTheOldFile) {
  putElementFile();
  const std::string line = "1.5,2.5,3,\"AO-40\",\"nasa.all\",0,0,0,0,0,0,0,0,0,0,10,10,0";
  putSettings(line);
  fs::create_directory(folder_.path("ky_pz1.dat.new"));
  h.host.pushKey(kF7);
  h.host.pushKeyAfterPolls("x", 3);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(settingsFile(), line + "\r\n");
  EXPECT_EQ(h.screen.rowText(29).substr(2, 20), "Settings not saved: ");
  EXPECT_NE(h.screen.rowText(29).find("ky_pz1.dat.new"), std::string::npos) << h.screen.rowText(29);
}

}  // namespace
}  // namespace ky
