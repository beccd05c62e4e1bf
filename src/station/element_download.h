// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "result/result.h"

namespace ky {

// Bounds on one download. The defaults suit an operator on a slow line; tests
// shorten them.
struct DownloadLimits {
  long connectTimeoutS = 20;
  // Slower than lowSpeedBytesPerS for lowSpeedTimeS seconds ends the transfer.
  long lowSpeedBytesPerS = 1;
  long lowSpeedTimeS = 30;
  long transferTimeoutS = 300;
  long maxRedirects = 5;
  // Far above any real element file (a few MB at most).
  std::size_t maxBytes = std::size_t{64} << 20;
  // Empty: the system's certificate store. A test names its own authority.
  std::string certificateAuthorityFile;
  // More than 0: the whole download, whatever it waits for, ends after this
  // many seconds ("no result within the time limit of 300 s").
  long timeLimitS = 0;
};

struct DownloadProgress {
  std::uint64_t receivedBytes = 0;
  std::optional<std::uint64_t> totalBytes;  // when the server told the length
};

// Called every few tens of milliseconds while a download runs (also while
// nothing arrives); returning false cancels it at once. What it throws (the
// window's quit request) ends the download and passes on.
using DownloadProgressFn = std::function<bool(const DownloadProgress&)>;

struct DownloadResult {
  std::string body;
  // Set on failure: "HTTP 404", "HTTP 503: down for maintenance" (the first
  // line of the server's own text), "timed out", "not an HTTP reply",
  // "connection reset", "certificate not trusted", "too large", "cancelled",
  // "too many redirects", "host not found", "cannot connect", "transfer cut
  // short", "the compressed body is damaged", a fault of the address itself
  // ("the address has a space"), "cannot read <file>: <why>" for file://.
  std::optional<Failure> failure;
  // The failure is a file:// file that is not there, cannot be read or is
  // no regular file: an input missing, not a refusal of its content.
  bool sourceUnreadable = false;
  // The failure may pass by itself: no connection, a timeout, a cut or reset
  // transfer, a reply that is no HTTP, a server error (5xx) or too many
  // requests (429), the time limit.
  bool worthRetrying = false;
  // How long the server asked to wait before asking again (Retry-After of a
  // 503 or 429), as the failure line also says.
  std::optional<std::int64_t> retryAfterS;
  // The file is no newer than the time asked about: an HTTP 304 to the
  // request's If-Modified-Since, or a file:// file not changed since. No
  // body.
  bool notModified = false;
  // When the server tells it, readably, and it is not in the future: the
  // time the file was last changed there.
  std::optional<std::int64_t> modifiedUnixS;
};

// Fetches `url` (https with the certificate checked, http, or a local file
// named file:///path) into memory. Redirects are followed between http and
// https only. With `ifModifiedSinceUnixS` the request asks for the file only
// when it changed after that time. A file:// address is read only when it
// names a regular file, looked at without waiting (a named pipe is refused
// at once, never opened for a read that would wait for a writer).
DownloadResult downloadText(const std::string& url, const DownloadLimits& limits,
                            const DownloadProgressFn& progress,
                            std::optional<std::int64_t> ifModifiedSinceUnixS = std::nullopt);

}  // namespace ky
