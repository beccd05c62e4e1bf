// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace ky {

// Opens `path` for reading only when it names a regular file (a link to one
// counts). Returns the descriptor, or -1 with errno set (EINVAL for a pipe,
// a device or a folder). The open does not wait: a named pipe with no writer
// or a device that would block is refused at once instead of hanging.
int openRegularFile(const std::string& path);

// The whole of the regular file `path` appended to `content`. False when it
// cannot be opened (errno as openRegularFile leaves it) or a read fails.
bool readRegularFile(const std::string& path, std::string& content);

// A descriptor read through a buffer, one byte at a time. Owns the
// descriptor and closes it.
class FileBytes {
 public:
  explicit FileBytes(int fd) : fd_(fd) {}
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // The next byte (0..255), or -1 at the end of the file or on a read error
  // (failed() tells them apart).
  int next() {
    if (at_ == size_ && !refill()) return -1;
    return static_cast<unsigned char>(buffer_[at_++]);
  }
  bool failed() const { return failed_; }

 private:
  bool refill();

  int fd_;
  char buffer_[16384];
  long at_ = 0, size_ = 0;
  bool failed_ = false;
};

}  // namespace ky
