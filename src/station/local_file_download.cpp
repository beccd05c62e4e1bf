// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/local_file_download.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/regular_file.h"
#include "station/file_replace.h"

namespace ky {
namespace {

constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;

struct Closer {
  int fd;
  ~Closer() { ::close(fd); }
};

DownloadResult failed(Failure failure) {
  DownloadResult result;
  result.failure = std::move(failure);
  return result;
}

// The file itself could not be had.
DownloadResult unreadable(Failure failure) {
  DownloadResult result = failed(std::move(failure));
  result.sourceUnreadable = true;
  return result;
}

}  // namespace

DownloadResult readLocalFileDownload(const std::string& path, const DownloadLimits& limits,
                                     const DownloadProgressFn& progress,
                                     std::optional<std::int64_t> ifModifiedSinceUnixS) {
  // Looked at before it is opened: opening a device may already act, and a
  // named pipe would wait for a writer.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return unreadable(Failure{"cannot read", path, errno});
  if (S_ISDIR(info.st_mode)) return unreadable(Failure{"cannot read", path, EISDIR});
  if (!S_ISREG(info.st_mode)) return unreadable(notRegularFile("cannot read", path));
  // Opened without waiting and looked at again: it may have been swapped.
  const int fd = openRegularFile(path);
  if (fd < 0)
    return unreadable(errno == EINVAL ? notRegularFile("cannot read", path) : Failure{"cannot read", path, errno});
  const Closer closer{fd};
  if (::fstat(fd, &info) != 0) return unreadable(Failure{"cannot read", path, errno});

  DownloadResult result;
  const std::int64_t modified = info.st_mtim.tv_sec;
  if (modified <= static_cast<std::int64_t>(std::time(nullptr))) result.modifiedUnixS = modified;
  if (ifModifiedSinceUnixS && result.modifiedUnixS && *result.modifiedUnixS <= *ifModifiedSinceUnixS) {
    result.notModified = true;
    return result;
  }
  if (static_cast<std::uint64_t>(info.st_size) > limits.maxBytes) return failed(Failure{"too large", {}, 0});

  DownloadProgress soFar;
  soFar.totalBytes = static_cast<std::uint64_t>(info.st_size);
  char piece[kPieceBytes];
  for (;;) {
    if (progress && !progress(soFar)) return failed(Failure{"cancelled", {}, 0});
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return unreadable(Failure{"cannot read", path, errno});
    if (got == 0) break;
    // A file that grows while it is read is held to the limit as well.
    if (static_cast<std::size_t>(got) > limits.maxBytes - result.body.size()) return failed(Failure{"too large", {}, 0});
    result.body.append(piece, static_cast<std::size_t>(got));
    soFar.receivedBytes = result.body.size();
  }
  return result;
}

}  // namespace ky
