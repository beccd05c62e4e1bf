// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result/result.h"

namespace ky {

// "<action> <path>: not a regular file", for a pipe, a device or a socket
// where a regular file is wanted (a folder gets the system's "is a
// directory"). The reason is no errno, so it stands in the failure's text.
Failure notRegularFile(std::string_view action, const std::string& path);

// What a replace of a path would put its content in place of: the file a
// chain of symbolic links ends at (the path itself when it is no link).
struct ReplaceTarget {
  std::string file;
  bool exists = false;  // it is there (a regular file)
};

// The target, or why it may not be replaced: "cannot replace <path>: not a
// regular file", "cannot replace <path>: is a directory", ...
// With `followLinks` false a link at `path` is no way to another file: the
// target is `path` itself, not there as a file (the link is replaced).
Result<ReplaceTarget> replaceTargetOf(const std::string& path, bool followLinks = true);

struct ReplaceOptions {
  // Non-empty: the file that is replaced is kept as its name + this suffix
  // (replacing an older copy).
  std::string keepSuffix;
  // Whether a copy that cannot be kept stops the replace (nothing changes)
  // or is only told of (FileReplaced::keepFailure) while the new content
  // goes in place all the same.
  bool keepRequired = true;
  // The time the new file is given as its last change; now when not set.
  std::optional<std::int64_t> modifiedUnixS;
  // Whether a symbolic link at the path is written through (the file the
  // operator keeps elsewhere) or replaced by the new file: the program's own
  // records beside a file are never written through a link planted there.
  bool followLinks = true;
  // Called once the new file is complete, before the target is looked at
  // again ahead of the rename: where a test puts something in its way.
  std::function<void()> afterWrite;
};

struct FileReplaced {
  std::string keptAs;  // where the file that was replaced is kept, when it is
  // A copy that was not required and could not be kept: "<copy>: <why>".
  std::optional<Failure> keepFailure;
  // What went wrong once the new content was safely written: its time could
  // not be set, or the folder could not be flushed (the rename may then not
  // outlive a power cut).
  std::vector<Failure> warnings;
};

// Puts `content` in place of the file `path` so that no moment and no
// failure leaves it damaged or half written, and nothing but that file (and
// its copy) is ever written:
// - the target (after links) must be a regular file or not yet there; a
//   device, a pipe or a folder is refused and nothing is written;
// - the content goes to a new file of a unique name beside the target
//   (created exclusively, never through a link, so a name left by a killed
//   run or planted there is never used), is flushed to the disk and renamed
//   over the target, and the folder is flushed after the rename;
// - a symbolic link is written through (its target is replaced, the link
//   stays) unless followLinks is false, and the new file keeps the old one's permission bits, and its
//   owner and group where the process may set them;
// - the copy of the old file is made only once the new one is complete,
//   just before the rename; a link there is replaced, not followed.
// On failure ("<what> <path>: <why>") the target is as it was and no
// temporary file is left.
Result<FileReplaced> replaceFile(const std::string& path, std::string_view content,
                                 const ReplaceOptions& options = {});

}  // namespace ky
