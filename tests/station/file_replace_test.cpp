// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/file_replace.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/error_text.h"
#include "support/without_file_rights.h"
#include "support/working_folder.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

// A set hides the order of directory_iterator, which is unspecified. Names that begin with a dot
// are included; only the dot and dot-dot entries are skipped.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// With required true, a copy that cannot be made stops the replacement; with false it is reported
// in keepFailure and the replacement goes on.
ReplaceOptions keepingAs(const std::string& suffix, bool required = true) {
  ReplaceOptions options;
  options.keepSuffix = suffix;
  options.keepRequired = required;
  return options;
}

// The failure's line, "" on success.
std::string failureOf(const Result<FileReplaced>& replaced) {
  return replaced ? std::string() : plainFailureText(*replaced.failure);
}

std::string keepingOld(const std::string& path, std::string_view content) {
  return failureOf(replaceFile(path, content, keepingAs(".old")));
}

// lstat does not follow a link, so a link is described as itself. The record starts zeroed because
// EXPECT_EQ does not stop on failure: a missing file then yields zeros, not leftover memory.
struct stat statOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

TEST(ReplaceFile, KeepsTheOldFileAndItsMode) {
  WorkingFolder folder;
  folder.put("nasa.all", "old content\r\n");
  ::chmod("nasa.all", 0640);
  ASSERT_EQ(keepingOld("nasa.all", "new content\r\n"), "");
  EXPECT_EQ(folder.contentOf("nasa.all"), "new content\r\n");
  EXPECT_EQ(folder.contentOf("nasa.all.old"), "old content\r\n");
  EXPECT_EQ(fs::status("nasa.all").permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"nasa.all", "nasa.all.old"}));

  // A second update moves the copy on: .old is always the file just replaced.
  ASSERT_EQ(keepingOld("nasa.all", "newest\r\n"), "");
  EXPECT_EQ(folder.contentOf("nasa.all"), "newest\r\n");
  EXPECT_EQ(folder.contentOf("nasa.all.old"), "new content\r\n");
}

TEST(ReplaceFile, TheCopyKeepsTheOldFilesTimeAndTheNewFileTakesTheOneGiven) {
  WorkingFolder folder;
  folder.put("nasa.all", "old");
  const struct timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, "nasa.all", times, 0), 0);
  ReplaceOptions options = keepingAs(".old");
  options.modifiedUnixS = 1'700'000'000;
  ASSERT_EQ(failureOf(replaceFile("nasa.all", "new", options)), "");
  EXPECT_EQ(statOf("nasa.all.old").st_mtim.tv_sec, 1'000'000'000);
  EXPECT_EQ(statOf("nasa.all").st_mtim.tv_sec, 1'700'000'000);
}

TEST(ReplaceFile, CreatesAMissingFileWithoutAnOldCopy) {
  WorkingFolder folder;
  fs::create_directory("sub");
  // The umask belongs to the whole process, so it is put back before the first assertion that
  // could leave the test. A mode of 0666 without the bits of 027 is the 0640 expected below.
  const mode_t before = ::umask(027);
  const std::string failure = keepingOld("sub/elements.txt", "fresh");
  ::umask(before);
  ASSERT_EQ(failure, "");
  EXPECT_EQ(folder.contentOf("sub/elements.txt"), "fresh");
  EXPECT_EQ(namesIn(folder.path() / "sub"), (std::set<std::string>{"elements.txt"}));
  EXPECT_EQ(statOf("sub/elements.txt").st_mode & 0777, 0640u) << "a new file is made as the umask says";
}

TEST(ReplaceFile, AMissingFolderIsReported) {
  WorkingFolder folder;
  EXPECT_EQ(keepingOld("missing/nasa.all", "new"),
            "cannot create missing/nasa.all: no such file or directory");
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(ReplaceFile, AnOldCopyThatCannotBeMadeStopsBeforeTheTargetChanges) {
  WorkingFolder folder;
  folder.put("nasa.all", "old");
  // A folder where the copy must go: the rename of the copy fails.
  fs::create_directory("nasa.all.old");
  folder.put("nasa.all.old/keep", "x");
  // The copy is dealt with before the target is touched, so its failure leaves the old content in
  // place and no temporary file beside it.
  EXPECT_EQ(keepingOld("nasa.all", "new"), "cannot keep the old file as nasa.all.old: is a directory");
  EXPECT_EQ(folder.contentOf("nasa.all"), "old");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"nasa.all", "nasa.all.old"}));
}

TEST(ReplaceFile, ACopyThatIsNotRequiredIsToldOfAndTheFileIsReplacedAllTheSame) {
  WorkingFolder folder;
  folder.put("ky_pz1.dat", "damaged");
  fs::create_directory("ky_pz1.dat.bad");
  const Result<FileReplaced> replaced = replaceFile("ky_pz1.dat", "good", keepingAs(".bad", false));
  ASSERT_EQ(failureOf(replaced), "");
  EXPECT_EQ(replaced.value->keptAs, "");
  ASSERT_TRUE(replaced.value->keepFailure.has_value());
  EXPECT_EQ(plainFailureText(*replaced.value->keepFailure), "ky_pz1.dat.bad: is a directory");
  EXPECT_EQ(replaced.value->keepFailure->errorNumber, EISDIR);
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), "good");
  EXPECT_TRUE(fs::is_directory("ky_pz1.dat.bad"));
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"ky_pz1.dat", "ky_pz1.dat.bad"}));
}

TEST(ReplaceFile, ATargetThatIsAFolderIsRefusedAndNothingIsLeft) {
  WorkingFolder folder;
  fs::create_directory("nasa.all");
  folder.put("nasa.all/inside", "x");
  EXPECT_EQ(keepingOld("nasa.all", "new"), "cannot replace nasa.all: is a directory");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"nasa.all"}));
  EXPECT_EQ(folder.contentOf("nasa.all/inside"), "x");
}

// A pipe or a device in the file's place, or at the end of a link from it,
// is not the program's to replace: nothing is written, nothing is made
// beside it.
TEST(ReplaceFile, APipeOrADeviceIsRefusedAndStaysWhatItIs) {
  WorkingFolder folder;
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  const bool devices = ::mknod("null", S_IFCHR | 0666, ::makedev(1, 3)) == 0;  // root only
  fs::create_symlink("pipe", "link-to-pipe");
  if (devices) fs::create_symlink("null", "link-to-null");
  const std::set<std::string> before = namesIn(folder.path());
  std::vector<std::string> targets = {"pipe", "link-to-pipe"};
  if (devices) targets.insert(targets.end(), {"null", "link-to-null"});
  for (const std::string& target : targets) {
    for (const bool keep : {false, true}) {
      const Result<FileReplaced> replaced = replaceFile(target, "new", keep ? keepingAs(".old") : ReplaceOptions{});
      EXPECT_EQ(failureOf(replaced), "cannot replace " + target + ": not a regular file");
    }
  }
  EXPECT_EQ(namesIn(folder.path()), before);
  EXPECT_TRUE(S_ISFIFO(statOf("pipe").st_mode));
  if (devices) {
    EXPECT_TRUE(S_ISCHR(statOf("null").st_mode));
    EXPECT_EQ(statOf("null").st_rdev, ::makedev(1, 3));
  }
}

// Names a killed run may have left, or someone planted, as links to a file
// that is not the program's: none is opened or renamed into place.
// A pipe put in the target's place while the new content was written (the
// file was there when the replace began): it is looked at again just before
// the rename, refused, left as it is, and nothing else is left behind.
TEST(ReplaceFile, APipePutInPlaceWhileTheFileIsWrittenIsRefused) {
  WorkingFolder folder;
  folder.put("nasa.all", "old content\r\n");
  ReplaceOptions options = keepingAs(".old");
  options.afterWrite = [] {
    ASSERT_EQ(::unlink("nasa.all"), 0);
    ASSERT_EQ(::mkfifo("nasa.all", 0600), 0);
  };
  EXPECT_EQ(failureOf(replaceFile("nasa.all", "new content\r\n", options)), "cannot replace nasa.all: not a regular file");
  EXPECT_TRUE(S_ISFIFO(statOf("nasa.all").st_mode));
  EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"nasa.all"});
}

// Names a killed run may have left, or someone planted, as links to a file
// that is not the program's: none is opened or renamed into place.
TEST(ReplaceFile, LinksAtTheOldTemporaryNamesLeaveTheirTargetsAlone) {
  WorkingFolder folder;
  folder.put("victim", "not yours");
  folder.put("nasa.all", "old");
  // A write that went through any of these links would change the text of victim.
  for (const char* name : {"nasa.all.new", "nasa.all.old.new", "nasa.all.tmp"}) fs::create_symlink("victim", name);
  fs::create_symlink("victim", "nasa.all.old");  // the copy's own name: the link is replaced, not followed
  ASSERT_EQ(keepingOld("nasa.all", "new"), "");
  EXPECT_EQ(folder.contentOf("victim"), "not yours");
  EXPECT_EQ(folder.contentOf("nasa.all"), "new");
  EXPECT_EQ(folder.contentOf("nasa.all.old"), "old");
  EXPECT_FALSE(fs::is_symlink("nasa.all.old"));
  for (const char* name : {"nasa.all.new", "nasa.all.old.new", "nasa.all.tmp"}) EXPECT_TRUE(fs::is_symlink(name));
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"victim", "nasa.all", "nasa.all.old", "nasa.all.new",
                                                           "nasa.all.old.new", "nasa.all.tmp"}));
}

// A link at the copy's name is replaced, but a pipe there is refused and stays.
TEST(ReplaceFile, ACopyPlaceThatIsAPipeIsRefused) {
  WorkingFolder folder;
  folder.put("nasa.all", "old");
  ASSERT_EQ(::mkfifo("nasa.all.old", 0600), 0);
  EXPECT_EQ(keepingOld("nasa.all", "new"), "cannot keep the old file as nasa.all.old: not a regular file");
  EXPECT_EQ(folder.contentOf("nasa.all"), "old");
  EXPECT_TRUE(S_ISFIFO(statOf("nasa.all.old").st_mode));
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"nasa.all", "nasa.all.old"}));
}

// Root updating the station user's file leaves it the user's.
TEST(ReplaceFile, TheOwnerAndGroupStayWhenTheProcessMaySetThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  WorkingFolder folder;
  folder.put("nasa.all", "old");
  ASSERT_EQ(::chown("nasa.all", 65534, 65534), 0);
  ASSERT_EQ(::chmod("nasa.all", 0600), 0);
  ASSERT_EQ(keepingOld("nasa.all", "new"), "");
  // The copy must carry the owner, group and mode of the old file just as the new file does.
  for (const char* name : {"nasa.all", "nasa.all.old"}) {
    const struct stat info = statOf(name);
    EXPECT_EQ(info.st_uid, 65534u) << name;
    EXPECT_EQ(info.st_gid, 65534u) << name;
    // The mask 07777 takes in the set-id and sticky bits, so none of those may appear either.
    EXPECT_EQ(info.st_mode & 07777, 0600u) << name;
  }
  EXPECT_EQ(folder.contentOf("nasa.all"), "new");
}

// The rename is flushed with the folder; a folder that cannot be opened for
// that (write and search, no read) does not undo the replace, but is told.
TEST(ReplaceFile, AFolderThatCannotBeFlushedIsTold) {
  WorkingFolder folder;
  fs::create_directory("station");
  folder.put("station/nasa.all", "old");
  ASSERT_EQ(::chmod("station", 0300), 0);
  std::optional<Result<FileReplaced>> replaced;
  ASSERT_TRUE(withoutOverridingPermissions([&] { replaced = replaceFile("station/nasa.all", "new"); }));
  ::chmod("station", 0700);
  ASSERT_TRUE(replaced.has_value());
  ASSERT_EQ(failureOf(*replaced), "");
  ASSERT_EQ(replaced->value->warnings.size(), 1u);
  EXPECT_EQ(plainFailureText(replaced->value->warnings[0]), "cannot flush the folder station: permission denied");
  EXPECT_EQ(folder.contentOf("station/nasa.all"), "new");
}

TEST(ReplaceFile, AReplaceThatWentWellHasNoWarning) {
  WorkingFolder folder;
  folder.put("nasa.all", "old");
  const Result<FileReplaced> replaced = replaceFile("nasa.all", "new", keepingAs(".old"));
  ASSERT_EQ(failureOf(replaced), "");
  EXPECT_TRUE(replaced.value->warnings.empty());
  EXPECT_FALSE(replaced.value->keepFailure.has_value());
}

// An element file kept elsewhere and linked in stays linked: the link's target
// takes the new content, and its copy is kept beside the target.
TEST(ReplaceFile, ALinkIsWrittenThroughToItsTarget) {
  WorkingFolder folder;
  fs::create_directory("store");
  folder.put("store/amateur.txt", "old");
  fs::create_symlink("store/amateur.txt", "nasa.all");
  const Result<FileReplaced> replaced = replaceFile("nasa.all", "new", keepingAs(".old"));
  ASSERT_EQ(failureOf(replaced), "");
  EXPECT_TRUE(fs::is_symlink("nasa.all"));
  EXPECT_EQ(folder.contentOf("store/amateur.txt"), "new");
  EXPECT_EQ(folder.contentOf("store/amateur.txt.old"), "old");
  EXPECT_EQ(replaced.value->keptAs, "store/amateur.txt.old");
  EXPECT_EQ(namesIn(folder.path() / "store"), (std::set<std::string>{"amateur.txt", "amateur.txt.old"}));
}

}  // namespace
}  // namespace ky
