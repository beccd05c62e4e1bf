// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/file_replace.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/error_text.h"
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

void syncFolderOf(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// What a name in place holds, when it is not a regular file.
std::string refusalOf(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return {};
  return S_ISDIR(info.st_mode) ? plainErrorText(EISDIR) : "not a regular file";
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
    if (wrote <= 0) return false;
    done += std::size_t(wrote);
  }
  return true;
}

// What failed and why.
struct Fault {
  const char* what;
  std::string why;
};
Fault faultOf(const char* what, int error) { return {what, plainErrorText(error)}; }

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
  // given time of last change.
  std::optional<Fault> write(const std::string& beside, std::string_view content, const OldFile& old,
                             const std::optional<struct timespec>& modified) {
    // A new file of the old one's mode is made private first, so no one
    // opens it in the moment before its own bits are set.
    const mode_t created = old ? 0600 : 0666;
    for (int tries = 0; fd_ < 0; ++tries) {
      std::string name = uniqueNameBeside(beside);
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, created);
      if (fd_ >= 0) name_ = std::move(name);
      else if (errno != EEXIST || tries > 100) return faultOf("cannot create", errno);
    }
    if (old) {
      // Only root may give a file away, and only a member may set a group:
      // what cannot be kept is left as the process makes it.
      if (::fchown(fd_, old->st_uid, old->st_gid) != 0) (void)!::fchown(fd_, uid_t(-1), old->st_gid);
      if (::fchmod(fd_, old->st_mode & 07777) != 0) return faultOf("cannot write", errno);
    }
    if (!writeAll(fd_, content)) return faultOf("cannot write", errno);
    if (modified) {
      const struct timespec times[2] = {{0, UTIME_NOW}, *modified};
      ::futimens(fd_, times);
    }
    if (::fsync(fd_) != 0) return faultOf("cannot write", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return faultOf("cannot write", errno);
    return std::nullopt;
  }

  std::optional<Fault> renameTo(const std::string& target) {
    if (::rename(name_.c_str(), target.c_str()) != 0) return faultOf("cannot replace", errno);
    name_.clear();
    return std::nullopt;
  }

 private:
  int fd_ = -1;
  std::string name_;
};

// The place of the copy holds nothing, a regular file or a link (which is
// replaced, not followed); anything else is not the program's to replace.
std::string refusalOfCopyPlace(const std::string& kept) {
  struct stat info {};
  if (::lstat(kept.c_str(), &info) != 0) return {};
  if (S_ISLNK(info.st_mode)) return ::stat(kept.c_str(), &info) == 0 ? refusalOf(info) : std::string();
  return refusalOf(info);
}

// Keeps `file` as `kept`: a second name for the same file where the file
// system allows it (the copy is then exactly the old file, at no cost), else
// a copy of it written beside and renamed.
std::optional<std::string> keepCopy(const std::string& file, const std::string& kept, const struct stat& old) {
  if (std::string refusal = refusalOfCopyPlace(kept); !refusal.empty()) return refusal;
  for (int tries = 0; tries <= 100; ++tries) {
    const std::string name = uniqueNameBeside(kept);
    if (::link(file.c_str(), name.c_str()) == 0) {
      if (::rename(name.c_str(), kept.c_str()) == 0) return std::nullopt;
      const int error = errno;
      ::unlink(name.c_str());
      return plainErrorText(error);
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EMLINK && errno != EXDEV && errno != EOPNOTSUPP) return plainErrorText(errno);
    break;  // no second names here: a copy
  }
  std::string content;
  if (!readRegularFile(file, content)) return plainErrorText(errno);
  FreshFile copy;
  if (const auto fault = copy.write(kept, content, old, old.st_mtim)) return fault->why;
  if (const auto fault = copy.renameTo(kept)) return fault->why;
  return std::nullopt;
}

std::string failure(const char* what, const std::string& name, const std::string& why) {
  return std::string(what) + " " + name + ": " + why;
}

}  // namespace

ReplaceTarget replaceTargetOf(const std::string& path) {
  ReplaceTarget target;
  target.file = linkTargetOf(path);
  struct stat info {};
  if (::stat(target.file.c_str(), &info) == 0) {
    target.refusal = refusalOf(info);
    target.exists = target.refusal.empty();
  } else if (errno != ENOENT) {
    target.refusal = plainErrorText(errno);
  }
  return target;
}

FileReplaced replaceFile(const std::string& path, std::string_view content, const ReplaceOptions& options) {
  FileReplaced result;
  const ReplaceTarget target = replaceTargetOf(path);
  if (!target.refusal.empty()) {
    result.failure = failure("cannot replace", path, target.refusal);
    return result;
  }
  OldFile old;
  if (target.exists) {
    struct stat info {};
    if (::stat(target.file.c_str(), &info) == 0) old = info;
  }

  FreshFile fresh;
  std::optional<struct timespec> modified;
  if (options.modifiedUnixS) modified = timespec{static_cast<time_t>(*options.modifiedUnixS), 0};
  if (const auto fault = fresh.write(target.file, content, old, modified)) {
    result.failure = failure(fault->what, path, fault->why);
    return result;
  }
  // Something else may have been put there while the file was written.
  struct stat now {};
  if (::lstat(target.file.c_str(), &now) == 0 && !S_ISLNK(now.st_mode) && !refusalOf(now).empty()) {
    result.failure = failure("cannot replace", path, refusalOf(now));
    return result;
  }

  if (!options.keepSuffix.empty() && old) {
    const std::string kept = target.file + options.keepSuffix;
    const std::string keptShown = target.file == path ? path + options.keepSuffix : kept;
    if (const auto why = keepCopy(target.file, kept, *old)) {
      if (options.keepRequired) {
        result.failure = failure("cannot keep the old file as", keptShown, *why);
        return result;
      }
      result.keepFailure = keptShown + ": " + *why;
    } else {
      result.keptAs = keptShown;
    }
  }
  if (const auto fault = fresh.renameTo(target.file)) {
    result.failure = failure(fault->what, path, fault->why);
    result.keptAs.clear();
    return result;
  }
  syncFolderOf(target.file);
  return result;
}

}  // namespace ky
