// SPDX-License-Identifier: GPL-3.0-or-later
// The folder options as read; making and entering the folder is checked on
// the built programs (tests/install, "folders").
#include "platform/station_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ky {
namespace {

// One command line and what takeFolderOption should make of it, both in the value it returns and
// in the words it leaves behind.
struct FolderCase {
  std::vector<std::string> arguments;
  const char* folder;  // nullptr: none
  const char* error;   // "" when none
  // The words left over, in their old order. The option is taken out even when it is refused:
  // passes --folder fails for want of a value, yet only passes remains.
  std::vector<std::string> rest;
};

TEST(StationFolder, FolderOptionsAreTakenOutOfTheArguments) {
  const FolderCase cases[] = {
      {{"passes", "--count", "3"}, nullptr, "", {"passes", "--count", "3"}},
      {{"--folder", "st", "passes"}, "st", "", {"passes"}},
      {{"passes", "--folder=/srv/a b", "--count=3"}, "/srv/a b", "", {"passes", "--count=3"}},
      // The value is the next word whatever it looks like, as for every option.
      {{"--folder", "--version"}, "--version", "", {}},
      {{"passes", "--folder"}, nullptr, "--folder needs a value", {"passes"}},
      {{"--folder="}, nullptr, "--folder needs a value", {}},
      {{"--folder", "a", "--folder", "b"}, nullptr, "one folder only: --folder or --user-folder, once", {}},
      {{"--folderx", "a"}, nullptr, "", {"--folderx", "a"}},
  };
  for (const FolderCase& c : cases) {
    // The call edits the vector in place, so it gets a copy and the case's own words stay whole
    // for the failure message.
    std::vector<std::string> arguments = c.arguments;
    const FolderChoice choice = takeFolderOption(arguments);
    const std::string shown = ::testing::PrintToString(c.arguments);
    if (c.folder) {
      // ASSERT rather than EXPECT, because the next line dereferences the optional and must not
      // run when it is empty.
      ASSERT_TRUE(choice.folder) << shown;
      EXPECT_EQ(*choice.folder, c.folder) << shown;
    } else {
      EXPECT_FALSE(choice.folder) << shown;
    }
    EXPECT_FALSE(choice.userData) << shown;
    EXPECT_EQ(choice.error, c.error) << shown;
    EXPECT_EQ(arguments, c.rest) << shown;
  }
}

// An absolute XDG_DATA_HOME wins, then an absolute HOME with .local/share below it, and with
// neither the result is empty. Trailing slashes are dropped before the name is joined on, so
// /data// gives /data/ky_pz, while the bare root gives /ky_pz.
TEST(StationFolder, UserDataFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/oh2xx", "/data/ky_pz"},
      {"/data//", "/home/oh2xx", "/data/ky_pz"},
      {nullptr, "/home/oh2xx", "/home/oh2xx/.local/share/ky_pz"},
      {"", "/home/oh2xx/", "/home/oh2xx/.local/share/ky_pz"},
      // A relative XDG_DATA_HOME is ignored.
      {"data", "/home/oh2xx", "/home/oh2xx/.local/share/ky_pz"},
      {"/", nullptr, "/ky_pz"},
      {"data", "home", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // Streaming a null char pointer is undefined, so unset variables are shown by a word instead.
    EXPECT_EQ(userDataFolder(c.xdgDataHome, c.home), c.expected)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
  }
}

// Unlike --folder, this option takes no value: the --quiet after it must stay among the arguments.
TEST(StationFolder, UserFolderOptionMarksTheFolderAsTheUsers) {
  std::vector<std::string> arguments = {"update-elements", "--user-folder", "--quiet"};
  const FolderChoice choice = takeFolderOption(arguments);
  ASSERT_TRUE(choice.folder);
  EXPECT_EQ(*choice.folder, userDataFolder());
  EXPECT_TRUE(choice.userData);
  EXPECT_EQ(arguments, (std::vector<std::string>{"update-elements", "--quiet"}));

  // Mixing the two options is refused with the same words as giving one of them twice.
  std::vector<std::string> both = {"--user-folder", "--folder", "x"};
  EXPECT_EQ(takeFolderOption(both).error, "one folder only: --folder or --user-folder, once");
}

}  // namespace
}  // namespace ky
