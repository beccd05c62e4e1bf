// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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
};

struct DownloadProgress {
  std::uint64_t receivedBytes = 0;
  std::optional<std::uint64_t> totalBytes;  // when the server told the length
};

// Called every few tens of milliseconds while a download runs (also while
// nothing arrives); returning false cancels it at once.
using DownloadProgressFn = std::function<bool(const DownloadProgress&)>;

struct DownloadResult {
  std::string body;
  // Empty on success, else a short reason: "HTTP 404", "HTTP 503: down for
  // maintenance" (the first line of the server's own text), "timed out",
  // "certificate not trusted", "too large", "cancelled", "too many
  // redirects", "host not found", "cannot connect", "transfer cut short",
  // "the compressed body is damaged", ...
  std::string failure;
  // The failure may pass by itself: no connection, a timeout, a cut
  // transfer, a server error (5xx) or too many requests (429).
  bool worthRetrying = false;
  // The file is no newer than the time asked about (HTTP 304): no body.
  bool notModified = false;
  // When the server tells it: the time the file was last changed there.
  std::optional<std::int64_t> modifiedUnixS;
};

// Fetches `url` (https with the certificate checked, http, or file) into
// memory. Redirects are followed between http and https only. With
// `ifModifiedSinceUnixS` the request asks for the file only when it changed
// after that time.
DownloadResult downloadText(const std::string& url, const DownloadLimits& limits,
                            const DownloadProgressFn& progress,
                            std::optional<std::int64_t> ifModifiedSinceUnixS = std::nullopt);

}  // namespace ky
