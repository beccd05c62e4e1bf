// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/update_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "station/file_replace.h"

namespace ky {

UpdateLock::UpdateLock(const std::string& file) {
  const std::string name = file + ".lock";
  const auto fail = [&](int error) {
    failure_ = error == 0 ? notRegularFile("cannot lock", name) : Failure{"cannot lock", name, error};
  };
  // Only a regular file is opened: opening a device may already act.
  struct stat info {};
  if (::lstat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    fail(S_ISDIR(info.st_mode) ? EISDIR : 0);
    return;
  }
  // Read only is enough for flock, so whoever may read the file may lock it
  // (root's lock file does not shut out the station's user).
  fd_ = ::open(name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    fail(errno == ELOOP ? 0 : errno);
    return;
  }
  if (::fstat(fd_, &info) != 0) {
    fail(errno);
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    fail(0);
    return;
  }
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) state_ = State::Busy;
    else fail(errno);
    return;
  }
  state_ = State::Held;
}

UpdateLock::~UpdateLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace ky
