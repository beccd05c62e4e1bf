// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "station/element_download.h"
#include "station/file_update.h"

namespace ky {

// A file of transmitter data as the update judges it: only such a file (or a
// blank one) is replaced; a download must read as the SatNOGS DB's JSON
// array of transmitters (parseTransmitters) and hold at least one, so that a
// server's empty answer never empties the station's data.
FileKind transmitterFileKind();

// Fetches the transmitter data from `url` and puts it in place of `file` by
// the update pipeline (file_update.h): the lock, the check, If-Modified-Since,
// the safe replacement, the old file kept as "<file>.old".
FileUpdate updateTransmitterFile(const std::string& url, const std::string& file, const DownloadLimits& limits,
                                 const DownloadProgressFn& progress);

// "3412 transmitters".
std::string transmitterUpdateSummary(const FileUpdate& update);

}  // namespace ky
