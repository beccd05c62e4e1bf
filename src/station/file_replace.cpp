// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/file_replace.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/regular_file.h"

namespace ky {
namespace {

// Room left for the unique part in a name of at most 255 bytes.
constexpr std::size_t kLongestBase = 200;

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// The file a chain of symbolic links ends at (it need not exist yet); the
// path itself when it is no link.
std::string linkTargetOf(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    char link[4096];
    const ssize_t size = ::readlink(at.c_str(), link, sizeof link);
    if (size <= 0 || std::size_t(size) >= sizeof link) return at;
    const std::string next(link, std::size_t(size));
    at = next[0] == '/' || at.find('/') == std::string::npos ? next : folderOf(at).append(1, '/').append(next);
  }
  return at;
}

// Why a step failed: the system's errno, or a name in place that is no
// regular file.
struct Why {
  int error = 0;
  bool notRegular = false;
};

Failure failureOf(std::string_view action, const std::string& path, Why why) {
  if (why.notRegular) return notRegularFile(action, path);
  return Failure{std::string(action), path, why.error};
}

// What a name in place holds, when it is not a regular file.
std::optional<Why> refusalOf(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return Why{EISDIR, false};
  return Why{0, true};
}

// The folder's entry for the renamed file is flushed too: without it a power
// cut just after the rename may bring the old file back. A file system that
// cannot flush a folder says EINVAL; there is nothing more to do there.
Status syncFolderOf(const std::string& path) {
  const std::string folder = folderOf(path);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failedWith("cannot flush the folder", folder, errno);
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (synced != 0 && error != EINVAL) return failedWith("cannot flush the folder", folder, error);
  return success();
}

// "<name>.new-Xq3k9Z" beside `name`: six letters or digits from the
// kernel's random numbers, so no two runs (nor a name planted in advance)
// meet.
std::string uniqueNameBeside(const std::string& name) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6];
  if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) {
    std::random_device device;
    for (unsigned char& byte : random) byte = static_cast<unsigned char>(device());
  }
  const std::size_t slash = name.rfind('/');
  const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
  std::string unique = name.substr(0, baseStart + std::min(kLongestBase, name.size() - baseStart)) + ".new-";
  for (const unsigned char byte : random) unique.push_back(kLetters[byte % (sizeof kLetters - 1)]);
  return unique;
}

bool writeAll(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t wrote = ::write(fd, data.data() + done, data.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote == 0) errno = ENOSPC;
    if (wrote <= 0) return false;
    done += std::size_t(wrote);
  }
  return true;
}

// What failed and why.
struct Fault {
  const char* what;
  int error;
};

// The old file's owner, group, permission bits and times, when there is one.
using OldFile = std::optional<struct stat>;

// A file of a unique name beside a target, created exclusively and never
// through a link; removed again unless it was renamed into place.
class FreshFile {
 public:
  FreshFile() = default;
  ~FreshFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  FreshFile(const FreshFile&) = delete;
  FreshFile& operator=(const FreshFile&) = delete;

  // Holding `content`, flushed to the disk; with the old file's owner and
  // permission bits (else as the process's umask makes a new file), and the
  // given time of last change. A time that cannot be set leaves the file
  // the time of now, and `timeError` says why.
  std::optional<Fault> write(const std::string& beside, std::string_view content, const OldFile& old,
                             const std::optional<struct timespec>& modified, int& timeError) {
    // A new file of the old one's mode is made private first, so no one
    // opens it in the moment before its own bits are set.
    const mode_t created = old ? 0600 : 0666;
    for (int tries = 0; fd_ < 0; ++tries) {
      std::string name = uniqueNameBeside(beside);
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, created);
      if (fd_ >= 0) name_ = std::move(name);
      else if (errno != EEXIST || tries > 100) return Fault{"cannot create", errno};
    }
    if (old) {
      // Only root may give a file away, and only a member may set a group:
      // what cannot be kept is left as the process makes it.
      if (::fchown(fd_, old->st_uid, old->st_gid) != 0) (void)!::fchown(fd_, uid_t(-1), old->st_gid);
      if (::fchmod(fd_, old->st_mode & 07777) != 0) return Fault{"cannot write", errno};
    }
    if (!writeAll(fd_, content)) return Fault{"cannot write", errno};
    timeError = 0;
    if (modified) {
      const struct timespec times[2] = {{0, UTIME_NOW}, *modified};
      if (::futimens(fd_, times) != 0) timeError = errno;
    }
    if (::fsync(fd_) != 0) return Fault{"cannot write", errno};
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fault{"cannot write", errno};
    return std::nullopt;
  }

  std::optional<Fault> renameTo(const std::string& target) {
    if (::rename(name_.c_str(), target.c_str()) != 0) return Fault{"cannot replace", errno};
    name_.clear();
    return std::nullopt;
  }

 private:
  int fd_ = -1;
  std::string name_;
};

// The place of the copy holds nothing, a regular file or a link (which is
// replaced, not followed); anything else is not the program's to replace.
std::optional<Why> refusalOfCopyPlace(const std::string& kept) {
  struct stat info {};
  if (::lstat(kept.c_str(), &info) != 0) return std::nullopt;
  if (S_ISLNK(info.st_mode)) return ::stat(kept.c_str(), &info) == 0 ? refusalOf(info) : std::nullopt;
  return refusalOf(info);
}

// Keeps `file` as `kept`: a second name for the same file where the file
// system allows it (the copy is then exactly the old file, at no cost), else
// a copy of it written beside and renamed. A copy whose time cannot be set
// is kept all the same, `timeError` saying why.
std::optional<Why> keepCopy(const std::string& file, const std::string& kept, const struct stat& old,
                            int& timeError) {
  if (const std::optional<Why> refusal = refusalOfCopyPlace(kept)) return refusal;
  for (int tries = 0; tries <= 100; ++tries) {
    const std::string name = uniqueNameBeside(kept);
    if (::link(file.c_str(), name.c_str()) == 0) {
      if (::rename(name.c_str(), kept.c_str()) == 0) return std::nullopt;
      const int error = errno;
      ::unlink(name.c_str());
      return Why{error, false};
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EMLINK && errno != EXDEV && errno != EOPNOTSUPP) return Why{errno, false};
    break;  // no second names here: a copy
  }
  std::string content;
  if (!readRegularFile(file, content)) return Why{errno, false};
  FreshFile copy;
  if (const auto fault = copy.write(kept, content, old, old.st_mtim, timeError)) return Why{fault->error, false};
  if (const auto fault = copy.renameTo(kept)) return Why{fault->error, false};
  return std::nullopt;
}

Result<FileReplaced> failed(Failure failure) { return Result<FileReplaced>::failed(std::move(failure)); }

}  // namespace

Failure notRegularFile(std::string_view action, const std::string& path) {
  std::string what(action);
  return Failure{what + (what.empty() ? "" : " ") + path + ": not a regular file", {}, 0};
}

Result<ReplaceTarget> replaceTargetOf(const std::string& path, bool followLinks) {
  ReplaceTarget target;
  target.file = followLinks ? linkTargetOf(path) : path;
  struct stat info {};
  if (!followLinks && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
    return Result<ReplaceTarget>::of(std::move(target));
  if (::stat(target.file.c_str(), &info) == 0) {
    if (const std::optional<Why> refusal = refusalOf(info))
      return Result<ReplaceTarget>::failed(failureOf("cannot replace", path, *refusal));
    target.exists = true;
  } else if (errno != ENOENT) {
    return Result<ReplaceTarget>::failed(Failure{"cannot replace", path, errno});
  }
  return Result<ReplaceTarget>::of(std::move(target));
}

Result<FileReplaced> replaceFile(const std::string& path, std::string_view content, const ReplaceOptions& options) {
  const Result<ReplaceTarget> found = replaceTargetOf(path, options.followLinks);
  if (!found) return failed(*found.failure);
  const ReplaceTarget& target = *found.value;
  OldFile old;
  if (target.exists) {
    struct stat info {};
    if (::stat(target.file.c_str(), &info) != 0) return failed(Failure{"cannot replace", path, errno});
    old = info;
  }

  FileReplaced result;
  FreshFile fresh;
  std::optional<struct timespec> modified;
  if (options.modifiedUnixS) modified = timespec{static_cast<time_t>(*options.modifiedUnixS), 0};
  int timeError = 0;
  if (const auto fault = fresh.write(target.file, content, old, modified, timeError))
    return failed(Failure{fault->what, path, fault->error});
  if (timeError != 0) result.warnings.push_back(Failure{"cannot set the time of", path, timeError});
  if (options.afterWrite) options.afterWrite();
  // Something else may have been put there while the file was written.
  struct stat now {};
  if (::lstat(target.file.c_str(), &now) == 0 && !S_ISLNK(now.st_mode))
    if (const std::optional<Why> refusal = refusalOf(now)) return failed(failureOf("cannot replace", path, *refusal));

  if (!options.keepSuffix.empty() && old) {
    const std::string kept = target.file + options.keepSuffix;
    const std::string keptShown = target.file == path ? path + options.keepSuffix : kept;
    int copyTimeError = 0;
    if (const std::optional<Why> why = keepCopy(target.file, kept, *old, copyTimeError)) {
      if (options.keepRequired) return failed(failureOf("cannot keep the old file as", keptShown, *why));
      result.keepFailure = failureOf("", keptShown, *why);
    } else {
      result.keptAs = keptShown;
      if (copyTimeError != 0) result.warnings.push_back(Failure{"cannot set the time of", keptShown, copyTimeError});
    }
  }
  if (const auto fault = fresh.renameTo(target.file)) return failed(Failure{fault->what, path, fault->error});
  if (const Status synced = syncFolderOf(target.file); !synced) result.warnings.push_back(*synced.failure);
  return Result<FileReplaced>::of(std::move(result));
}

}  // namespace ky
