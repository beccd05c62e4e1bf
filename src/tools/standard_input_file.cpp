// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standard_input_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace ky {

// Copies standard input in blocks of up to 64 KiB into an anonymous memory file and returns its
// /proc/self/fd path. Opening that path on Linux starts at offset zero, so the copy needs no
// rewind. Each failure after the file is made closes it; success leaves it open, since the path
// ends with the descriptor.
Result<std::string> standardInputAsFile(std::size_t limit) {
  const int fd = ::memfd_create("ky_pz-predict-elements", MFD_CLOEXEC);
  if (fd < 0) return Result<std::string>::failed({"cannot keep standard input", "", errno});
  char buffer[65536];
  std::size_t total = 0;
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Result<std::string>::failed({"cannot read standard input", "", error});
    }
    total += static_cast<std::size_t>(got);
    // Checked before the block is written, so the file never holds more than `limit` bytes;
    // exactly `limit` is accepted.
    if (total > limit) {
      ::close(fd);
      return Result<std::string>::failed({"standard input is larger than any element file", "", EFBIG});
    }
    for (ssize_t done = 0; done < got;) {
      // A write may take only part of the block, so the next one goes on from `done`.
      const ssize_t wrote = ::write(fd, buffer + done, static_cast<std::size_t>(got - done));
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        const int error = errno;
        ::close(fd);
        return Result<std::string>::failed({"cannot keep standard input", "", error});
      }
      done += wrote;
    }
  }
  // The descriptor stays open for the process's life: the name is its name.
  return Result<std::string>::of("/proc/self/fd/" + std::to_string(fd));
}

}  // namespace ky
