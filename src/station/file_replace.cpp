#include "station/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/error_text.h"

namespace ky {
namespace {

// A file being written beside its target; removed again unless it was
// renamed into place.
class PartFile {
 public:
  PartFile() = default;
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;
  ~PartFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  // Creates a fresh file next to `target`, writes `content` and flushes it to
  // the disk. Returns an errno, 0 on success.
  int write(const std::string& target, std::string_view content, std::optional<mode_t> mode) {
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
      const std::string name =
          target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
      // 0666 and the umask, as any new file of the operator's.
      fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) path_ = name;
      else if (errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    int error = 0;
    if (mode && ::fchmod(fd, *mode) != 0) error = errno;
    for (std::size_t done = 0; error == 0 && done < content.size();) {
      const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) error = errno;
      else done += static_cast<std::size_t>(written);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
  }

  // Renames the written file to `name`. Returns an errno, 0 on success.
  int renameTo(const std::string& name) {
    if (::rename(path_.c_str(), name.c_str()) != 0) return errno;
    path_.clear();
    return 0;
  }

 private:
  std::string path_;
};

std::string cannotWrite(const std::string& name, int error) {
  return "cannot write " + name + ": " + plainErrorText(error);
}

// Makes the renames themselves last: flushes the folder that holds them.
void flushFolder(const std::string& target) {
  std::filesystem::path folder = std::filesystem::path(target).parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Copies the present target to "<target>.old", itself written beside and
// renamed, so that a failure here leaves the earlier copy whole.
std::string keepOldCopy(const std::string& target, mode_t mode) {
  std::ifstream in(target, std::ios::binary);
  std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return "cannot read " + target;
  const std::string oldName = target + ".old";
  PartFile copy;
  if (const int error = copy.write(oldName, old, mode)) return cannotWrite(oldName, error);
  if (const int error = copy.renameTo(oldName)) return cannotWrite(oldName, error);
  return {};
}

}  // namespace

std::string replaceFileKeepingOld(const std::string& target, std::string_view content) {
  struct stat present {};
  const bool exists = ::stat(target.c_str(), &present) == 0;
  const bool regular = exists && S_ISREG(present.st_mode);
  std::optional<mode_t> mode;
  if (regular) mode = present.st_mode & 07777;

  PartFile fresh;
  if (const int error = fresh.write(target, content, mode)) return cannotWrite(target, error);
  if (regular) {
    if (std::string failure = keepOldCopy(target, *mode); !failure.empty()) return failure;
  }
  if (const int error = fresh.renameTo(target)) return cannotWrite(target, error);
  flushFolder(target);
  return {};
}

}  // namespace ky
