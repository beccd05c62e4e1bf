#include "station/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "support/working_folder.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::string keepingOld(const std::string& path, std::string_view content) {
  return replaceFile(path, content, ".old").failure;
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

TEST(ReplaceFile, CreatesAMissingFileWithoutAnOldCopy) {
  WorkingFolder folder;
  fs::create_directory("sub");
  ASSERT_EQ(keepingOld("sub/elements.txt", "fresh"), "");
  EXPECT_EQ(folder.contentOf("sub/elements.txt"), "fresh");
  EXPECT_EQ(namesIn(folder.path() / "sub"), (std::set<std::string>{"elements.txt"}));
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
  const std::string failure = keepingOld("nasa.all", "new");
  EXPECT_EQ(failure.rfind("cannot keep the old file as nasa.all.old: ", 0), 0u) << failure;
  EXPECT_EQ(folder.contentOf("nasa.all"), "old");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"nasa.all", "nasa.all.old"}));
}

TEST(ReplaceFile, ATargetThatIsAFolderIsRefusedAndNothingIsLeft) {
  WorkingFolder folder;
  fs::create_directory("nasa.all");
  folder.put("nasa.all/inside", "x");
  EXPECT_EQ(keepingOld("nasa.all", "new").rfind("cannot replace nasa.all: ", 0), 0u);
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"nasa.all"}));
  EXPECT_EQ(folder.contentOf("nasa.all/inside"), "x");
}

// An element file kept elsewhere and linked in stays linked: the link's target
// takes the new content, and its copy is kept beside the target.
TEST(ReplaceFile, ALinkIsWrittenThroughToItsTarget) {
  WorkingFolder folder;
  fs::create_directory("store");
  folder.put("store/amateur.txt", "old");
  fs::create_symlink("store/amateur.txt", "nasa.all");
  const FileReplaced replaced = replaceFile("nasa.all", "new", ".old");
  ASSERT_EQ(replaced.failure, "");
  EXPECT_TRUE(fs::is_symlink("nasa.all"));
  EXPECT_EQ(folder.contentOf("store/amateur.txt"), "new");
  EXPECT_EQ(folder.contentOf("store/amateur.txt.old"), "old");
  EXPECT_EQ(replaced.keptAs, "store/amateur.txt.old");
  EXPECT_EQ(namesIn(folder.path() / "store"), (std::set<std::string>{"amateur.txt", "amateur.txt.old"}));
}

}  // namespace
}  // namespace ky
