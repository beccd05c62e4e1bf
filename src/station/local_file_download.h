// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "station/element_download.h"

namespace ky {

// A file:// download: the local file `path` read into memory as the network
// ones are, bounded and cancellable alike (a local file needs no time
// limit: it is read at the disk's pace). Only a regular file is opened;
// anything else (a named pipe, a device, a folder) is looked at without
// opening it and refused at once. With `ifModifiedSinceUnixS`, a file not
// changed after it is not read (notModified); its time is the file's, when
// that is not in the future.
DownloadResult readLocalFileDownload(const std::string& path, const DownloadLimits& limits,
                                     const DownloadProgressFn& progress,
                                     std::optional<std::int64_t> ifModifiedSinceUnixS);

}  // namespace ky
