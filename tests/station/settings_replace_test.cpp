// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file is replaced without ever writing a file that is not the
// program's: not a device behind a link, not a file behind a planted
// temporary name; and a damaged copy that cannot be kept does not cost the
// new settings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <set>

#include "platform/error_text.h"
#include "station/settings_file.h"
#include "support/working_folder.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

const char kDamaged[] = "12.5,-33.25,100,\"ISS (ZARYA)\",x\r\n";

StationSettings defaults() {
  StationSettings s;
  applyDefaultSettings(s);
  return s;
}

std::string defaultFile() { return settingsLine(defaults()) + "\r\n"; }

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// "Keep no settings": ky_pz1.dat a link to the null device (made here, with
// the null device's numbers). F7 must leave the device a device.
TEST(SettingsReplace, ALinkToADeviceIsRefusedAndTheDeviceStays) {
  WorkingFolder folder;
  if (::mknod(folder.path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << "only root may make a device";
  fs::create_symlink("null", folder.path("ky_pz1.dat"));
  for (const bool keepOld : {false, true}) {
    const SettingsWritten written = replaceSettingsFile(defaults(), folder.path("ky_pz1.dat"), keepOld);
    EXPECT_EQ(written.written.text(), "cannot replace " + folder.path("ky_pz1.dat") + ": not a regular file");
    EXPECT_EQ(written.keptAs, "");
  }
  struct stat info {};
  ASSERT_EQ(::stat(folder.path("null").c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(info.st_rdev, ::makedev(1, 3));
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"null", "ky_pz1.dat"}));
}

TEST(SettingsReplace, LinksAtTheOldTemporaryNamesLeaveTheirTargetsAlone) {
  WorkingFolder folder;
  folder.put("victim", "not yours");
  folder.put("ky_pz1.dat", kDamaged);
  for (const char* name : {"ky_pz1.dat.new", "ky_pz1.dat.bad.new"}) fs::create_symlink("victim", folder.path(name));
  const SettingsWritten written = replaceSettingsFile(defaults(), folder.path("ky_pz1.dat"), true);
  EXPECT_EQ(written.written.text(), "");
  EXPECT_EQ(written.keptAs, folder.path("ky_pz1.dat.bad"));
  EXPECT_EQ(folder.contentOf("victim"), "not yours");
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), defaultFile());
  EXPECT_EQ(folder.contentOf("ky_pz1.dat.bad"), kDamaged);
  EXPECT_TRUE(fs::is_symlink(folder.path("ky_pz1.dat.new")));
  EXPECT_EQ(namesIn(folder.path()),
            (std::set<std::string>{"victim", "ky_pz1.dat", "ky_pz1.dat.bad", "ky_pz1.dat.new", "ky_pz1.dat.bad.new"}));
}

TEST(SettingsReplace, ABadCopyThatCannotBeKeptDoesNotStopTheSave) {
  WorkingFolder folder;
  folder.put("ky_pz1.dat", kDamaged);
  fs::create_directory(folder.path("ky_pz1.dat.bad"));
  const SettingsWritten written = replaceSettingsFile(defaults(), folder.path("ky_pz1.dat"), true);
  EXPECT_EQ(written.written.text(), "");
  EXPECT_EQ(written.keptAs, "");
  ASSERT_TRUE(written.keepFailure);
  EXPECT_EQ(written.keepFailure->path, folder.path("ky_pz1.dat.bad"));
  EXPECT_EQ(plainFailureText(*written.keepFailure), folder.path("ky_pz1.dat.bad") + ": is a directory");
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), defaultFile());
  EXPECT_TRUE(fs::is_directory(folder.path("ky_pz1.dat.bad")));
}

}  // namespace
}  // namespace ky
