// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace ky {

// A full disk for this process while the object lives: no file it writes
// may grow past `bytes`, a write beyond fails with EFBIG ("file too large")
// instead of raising SIGXFSZ. Nothing outside the process is touched.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, previousSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  sighandler_t previousSignal_ = SIG_DFL;
};

// A folder in which nothing can be created while the object lives, also by
// root: its write bits taken away, and for root the immutable attribute set
// (which needs a file system that has it and the capability to set it;
// works() says whether the folder really is closed).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::string& folder) : folder_(folder) {
    struct stat info {};
    ::stat(folder_.c_str(), &info);
    mode_ = info.st_mode & 07777;
    ::chmod(folder_.c_str(), mode_ & ~mode_t(0222));
    if (::geteuid() == 0) immutable_ = setImmutable(true);
    works_ = ::geteuid() != 0 || immutable_;
  }
  ~ReadOnlyFolder() {
    if (immutable_) setImmutable(false);
    ::chmod(folder_.c_str(), mode_);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool works() const { return works_; }

 private:
  bool setImmutable(bool on) const {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::string folder_;
  mode_t mode_ = 0700;
  bool immutable_ = false;
  bool works_ = false;
};

}  // namespace ky
