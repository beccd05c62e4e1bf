// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/element_update_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/element_server.h"
#include "support/screen_text.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"
#include "platform/headless.h"
#include "screens/data_settings.h"
#include "shell/dispatcher.h"
#include "station/element_update.h"
#include "station/update_lock.h"

namespace ky {
namespace {

// This one file is both what the server is built on and what nasa.all must equal after a good
// update.
const std::string kFresh = std::string(KY_TEST_DATA) + "/station/fresh_elements.txt";
// ISS at epoch 26300.5, node at 100 deg; the fresh file has 26355.5 and 120 deg.
const std::string kStale =
    "ISS (ZARYA)\r\n"
    "1 25544U 98067A   26300.50000000  .00016717  00000-0  10000-3 0  9992\r\n"
    "2 25544  51.6400 100.0000 0001234  95.0000 265.0000 15.50000000500002\r\n";

// Binary mode keeps the "\r\n" line ends as they are, so the comparison is byte for byte. A file
// that can't be opened gives an empty string.
std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ElementUpdatePage : public testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ElementServer(kFresh); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  ElementUpdatePage() {
    program.settings.satelliteName = "ISS (ZARYA)";
    program.settings.elementFileName = "nasa.all";
    folder.put("nasa.all", kStale);
    h.clock.set({2026, 12, 23, 0, 0, 0});
  }

  std::optional<Screen> run(std::string_view keys) {
    h.host.pushText(keys);
    return untilKeysEnd([&] { return runDataSettings(program.platform, program.settings); });
  }

  static ElementServer* server_;
  WorkingFolder folder;
  Headless h;
  Program program{h.platform()};
};

ElementServer* ElementUpdatePage::server_ = nullptr;

TEST_F(ElementUpdatePage, ThePageShowsTheKeyAndTheAgeOfTheSelectedSet) {
  ASSERT_EQ(run("\x1b"), Screen::Main);
  EXPECT_EQ(textAt(h.screen, kUpdateKeyRow, kUpdateKeyColumn, 21), "<u> Update NORAD file");
  // Epoch 26300.5 is 2026-10-27 12:00; the clock reads 2026-12-23 00:00.
  EXPECT_EQ(textAt(h.screen, kElementAgeRow, kElementAgeColumn, 21), "Set age:    56.5 days");
  // The rows around it keep their fields.
  EXPECT_EQ(trimmedRow(h.screen, 14).substr(44), "7. Up   freq.      0 MHz");
  EXPECT_EQ(trimmedRow(h.screen, 16).substr(44), "8. See  nasa.all data");
  EXPECT_EQ(trimmedRow(h.screen, 22).substr(43), "<t> Change time");
}

TEST_F(ElementUpdatePage, TheAgeFollowsTheClockAndIsBlankWithoutASet) {
  // Six hours after the epoch of 27 October 12:00 is 0.25 day; the next reading, a day before it,
  // must give -1 and not be cut to 0. The tolerance of 1e-4 day is about nine seconds.
  h.clock.set({2026, 10, 27, 18, 0, 0});
  EXPECT_NEAR(*elementSetAgeDays(program.settings, h.clock), 0.25, 1e-4);
  h.clock.set({2026, 10, 26, 12, 0, 0});
  EXPECT_NEAR(*elementSetAgeDays(program.settings, h.clock), -1.0, 1e-4) << "a set from the future";

  // The file holds only ISS (ZARYA), so the first and last pairs name a satellite it lacks, and
  // the middle one names a file that does not exist.
  for (const auto& [name, file] : {std::pair{"SUN", "nasa.all"}, std::pair{"ISS (ZARYA)", "missing.all"},
                                   std::pair{"FO-29", "nasa.all"}}) {
    program.settings.satelliteName = name;
    program.settings.elementFileName = file;
    EXPECT_FALSE(elementSetAgeDays(program.settings, h.clock).has_value()) << name << " in " << file;
    // The field is filled first, so the check passes only if drawing overwrites all 21 columns
    // with blanks and doesn't just leave them alone.
    h.screen.printAt(kElementAgeRow, kElementAgeColumn, "xxxxxxxxxxxxxxxxxxxxx");
    drawElementAge(h.screen, program.settings, h.clock);
    EXPECT_EQ(textAt(h.screen, kElementAgeRow, kElementAgeColumn, 21), std::string(21, ' '));
  }
}

TEST_F(ElementUpdatePage, UShowsTheDefaultAddressFirst) {
  ASSERT_EQ(run("u"), std::nullopt);  // the keys end at the prompt: nothing is fetched
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow + 1).substr(9), kDefaultElementsUrl);
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow).substr(9), "New address (Enter keeps)?");
}

// The address the page shows has its password hidden.
TEST_F(ElementUpdatePage, TheAddressShownHasNoPassword) {
  program.settings.elementsUrl = "https://op:s3cret@127.0.0.1/nasa.all";
  ASSERT_EQ(run("u"), std::nullopt);  // the keys end at the prompt: nothing is fetched
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow + 1).substr(9), "https://op:***@127.0.0.1/nasa.all");
  EXPECT_EQ(program.settings.elementsUrl, "https://op:s3cret@127.0.0.1/nasa.all");
}

TEST_F(ElementUpdatePage, ATypedAddressIsFetchedKeptAndUsedAtOnce) {
  const std::string url = server_->url("/good");
  ASSERT_EQ(run("u" + url + "\r"), std::nullopt);
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow).substr(9), "Updated: 3 sets, ISS (ZARYA) among them");
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow + 1), "") << "the address row is cleared";
  EXPECT_EQ(program.settings.elementsUrl, url);
  EXPECT_EQ(fileText("nasa.all"), fileText(kFresh));
  // The set that was replaced is kept beside the new one, unchanged.
  EXPECT_EQ(fileText("nasa.all.old"), kStale);
  // The new epoch, day 355.5, is 21 December 12:00, a day and a half before the clock's 23
  // December 00:00.
  EXPECT_EQ(textAt(h.screen, kElementAgeRow, kElementAgeColumn, 21), "Set age:     1.5 days");

  // The main screen entered next takes the new set.
  h.host.pushText("\x1b");
  // Leaving goes through the dispatcher here, and the main screen is then run until it waits for a
  // key, so that it has taken up the new file before the satellite is read.
  ASSERT_EQ(runScreen(program, Screen::DataSettings), Screen::Main);
  untilKeysEnd([&] { return runScreen(program, Screen::Main); });
  ASSERT_TRUE(program.satellite.has_value());
  // The epoch 26355.5 is held without its year, as the day of the year alone.
  EXPECT_FLOAT_EQ(program.satellite->elements.epochDay, 355.5f);
  EXPECT_FLOAT_EQ(program.satellite->elements.raanDeg, 120.0f);
}

TEST_F(ElementUpdatePage, EnterKeepsTheLastAddressAndAFailureChangesNothing) {
  program.settings.elementsUrl = server_->url("/missing");
  // The first run stops at the prompt to show the last address in place of the default; the second
  // answers it with a bare Enter, which keeps that address.
  ASSERT_EQ(run("u"), std::nullopt);
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow + 1).substr(9), program.settings.elementsUrl);
  ASSERT_EQ(run("u\r"), std::nullopt);
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow).substr(9), "Not updated: HTTP 404");
  EXPECT_EQ(program.settings.elementsUrl, server_->url("/missing"));
  EXPECT_EQ(fileText("nasa.all"), kStale);
  EXPECT_FALSE(std::filesystem::exists("nasa.all.old"));
  EXPECT_EQ(textAt(h.screen, kElementAgeRow, kElementAgeColumn, 21), "Set age:    56.5 days");
}

// The address the file came from, asked again, has nothing newer: nothing is
// fetched or written, and the page says so. A new address typed is asked
// for its whole file, however old it is.
TEST_F(ElementUpdatePage, TheSameAddressIsUnchangedAndANewOneFetchesAnew) {
  program.settings.elementsUrl = server_->url("/dated?at=1000000000");
  ASSERT_EQ(run("u\r"), std::nullopt);
  ASSERT_EQ(trimmedRow(h.screen, kPromptRow).substr(9), "Updated: 3 sets, ISS (ZARYA) among them");
  ASSERT_EQ(run("u\r"), std::nullopt);
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow).substr(9), "Unchanged: 3 sets, ISS (ZARYA) among them");
  EXPECT_EQ(fileText("nasa.all"), fileText(kFresh));
  EXPECT_EQ(fileText("nasa.all.old"), kStale) << "nothing was written";

  ASSERT_EQ(run("u" + server_->url("/reversed") + "\r"), std::nullopt);
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow).substr(9), "Updated: 3 sets, ISS (ZARYA) among them");
  EXPECT_EQ(fileText("nasa.all.old"), fileText(kFresh));
}

// A file:// address naming a named pipe is refused at once: the page does
// not hang waiting for a writer.
TEST_F(ElementUpdatePage, AFileAddressThatIsAPipeIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  ASSERT_EQ(run("ufile://" + folder.path("pipe") + "\r"), std::nullopt);
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow).substr(9),
            "Not updated: cannot read " + folder.path("pipe") + ": not a regular file");
  EXPECT_EQ(fileText("nasa.all"), kStale);
}

// The window's close while a download hangs ends it at the next look at the
// keys, as Esc does; the file stays, and the lock goes with the download.
TEST_F(ElementUpdatePage, TheWindowsCloseStopsADownloadThatHangs) {
  program.settings.elementsUrl = server_->url("/stall");
  h.host.pushText("u\r");
  int polls = 0;
  h.host.onPoll = [&] {
    if (++polls == 30) h.host.requestQuit();
  };
  EXPECT_THROW(runDataSettings(program.platform, program.settings), QuitRequested);
  EXPECT_LE(polls, 31) << "the download looked at the keys and stopped at once";
  EXPECT_EQ(fileText("nasa.all"), kStale);
  EXPECT_EQ(UpdateLock("nasa.all").state(), UpdateLock::State::Held);
}

// "5" names a device (here one made in the test's folder with the null
// device's numbers), then "u": refused, and the device stays a device.
TEST_F(ElementUpdatePage, AnElementFileThatIsADeviceIsNotReplaced) {
  if (::mknod("null", S_IFCHR | 0666, ::makedev(1, 3)) != 0) GTEST_SKIP() << "only root may make a device";
  program.settings.elementsUrl = server_->url("/good");
  ASSERT_EQ(run("5null\ru\r"), std::nullopt);
  EXPECT_EQ(program.settings.elementFileName, "null");
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow).substr(9), "Not updated: cannot replace null: not a regular file");
  EXPECT_TRUE(std::filesystem::is_character_file("null"));
  EXPECT_FALSE(std::filesystem::exists("null.lock"));
}

TEST_F(ElementUpdatePage, EscStopsADownloadThatHangs) {
  program.settings.elementsUrl = server_->url("/stall");
  h.host.pushText("u\r");
  h.host.pushKeyAfterPolls(KeyCode{kEsc}, 5);
  untilKeysEnd([&] { return runDataSettings(program.platform, program.settings); });
  EXPECT_EQ(trimmedRow(h.screen, kPromptRow).substr(9), "Not updated: cancelled");
  EXPECT_EQ(fileText("nasa.all"), kStale);
}

}  // namespace
}  // namespace ky
