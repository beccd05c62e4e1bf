// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ky {

// Opens a path, checks the open descriptor rather than the path, and reads it through a buffer.
// readRegularFile passes the descriptor from openRegularFile to a FileBytes, whose next() calls
// refill() once the buffer is used up and whose destructor closes the descriptor.
int openRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // close() may overwrite errno, so the fstat error is kept across it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  // Reads of a regular file never wait anyway; the flag only served the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool readRegularFile(const std::string& path, std::string& content) {
  const int fd = openRegularFile(path);
  if (fd < 0) return false;
  FileBytes file(fd);
  for (int c = file.next(); c >= 0; c = file.next()) content.push_back(char(c));
  if (file.failed()) errno = EIO;
  return !file.failed();
}

FileBytes::~FileBytes() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileBytes::refill() {
  if (fd_ < 0 || failed_) return false;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
    // A signal that came before any byte was read is no failure.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed_ = true;
    if (got <= 0) return false;
    at_ = 0;
    size_ = got;
    return true;
  }
}

}  // namespace ky
