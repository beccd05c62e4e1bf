#include "station/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/error_text.h"
#include "platform/regular_file.h"

namespace ky {
namespace {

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
    at = next[0] == '/' || at.find('/') == std::string::npos ? next : folderOf(at) + '/' + next;
  }
  return at;
}

void syncFolderOf(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string failure(const char* what, const std::string& name, int error) {
  return std::string(what) + " " + name + ": " + plainErrorText(error);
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
struct WriteFailure {
  const char* what = nullptr;
  int error = 0;
};

// Writes `content` to `fresh` and renames it to `target`. Removes `fresh`
// again on any failure.
std::optional<WriteFailure> writeAndRename(const std::string& fresh, const std::string& target,
                                           std::string_view content, std::optional<mode_t> mode) {
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return WriteFailure{"cannot create", errno};
  const auto giveUp = [&](const char* what, int error) {
    ::unlink(fresh.c_str());
    return WriteFailure{what, error};
  };
  if (mode && ::fchmod(fd, *mode) != 0) {
    const int error = errno;
    ::close(fd);
    return giveUp("cannot write", error);
  }
  if (!writeAll(fd, content) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return giveUp("cannot write", error);
  }
  if (::close(fd) != 0) return giveUp("cannot write", errno);
  if (::rename(fresh.c_str(), target.c_str()) != 0) return giveUp("cannot replace", errno);
  return std::nullopt;
}

}  // namespace

FileReplaced replaceFile(const std::string& path, std::string_view content,
                         std::string_view keepSuffix) {
  FileReplaced result;
  const std::string target = linkTargetOf(path);
  struct stat old {};
  const bool regular = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  std::optional<mode_t> mode;
  if (regular) mode = old.st_mode & 07777;

  const std::string kept = target + std::string(keepSuffix);
  const std::string keptShown = target == path ? path + std::string(keepSuffix) : kept;
  if (!keepSuffix.empty() && regular) {
    std::string oldContent;
    if (!readRegularFile(target, oldContent)) {
      result.failure = failure("cannot read", path, errno);
      return result;
    }
    if (const auto failed = writeAndRename(kept + ".new", kept, oldContent, mode)) {
      result.failure = failure("cannot keep the old file as", keptShown, failed->error);
      return result;
    }
    result.keptAs = keptShown;
  }
  if (const auto failed = writeAndRename(target + ".new", target, content, mode)) {
    result.failure = failure(failed->what, path, failed->error);
    result.keptAs.clear();
    return result;
  }
  syncFolderOf(target);
  return result;
}

}  // namespace ky
