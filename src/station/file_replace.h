#pragma once
#include <string>
#include <string_view>

namespace ky {

struct FileReplaced {
  std::string failure;  // "" on success, else "<what> <path>: <why>"
  std::string keptAs;   // where the file that was replaced is kept, when it is
};

// Puts `content` in place of the file `path` so that no moment and no failure
// leaves it damaged or half written: the content goes to "<file>.new" beside
// it, is flushed to the disk and renamed over it. A symbolic link is written
// through (its target is replaced, the link stays), and the new file keeps
// the old one's permission bits. With a `keepSuffix`, a regular file that is
// replaced is first copied to its name + the suffix (replacing an older
// copy), itself written beside and renamed. On failure the file is as it was
// and no temporary file is left.
FileReplaced replaceFile(const std::string& path, std::string_view content,
                         std::string_view keepSuffix = {});

}  // namespace ky
