// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A download asked for on a page ("u" on the F4 page and on the transmitter
// page): the address, then the progress, each on a row of the page.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "station/element_download.h"
#include "station/file_update.h"

namespace ky {

struct UpdateRows {
  int promptRow = 0;   // the prompt, then the progress
  int addressRow = 0;  // the address last used, then how to stop
  int column = 10;
};

// Shows the address last used (`address`, else `defaultAddress`) and asks for
// another; Enter alone keeps it, a new one is kept in `address`. Then runs
// `fetch` with a progress that shows the bytes on the prompt row and stops
// at Esc, and blanks both rows. None after Esc at the prompt (no download).
std::optional<FileUpdate> askAndFetch(
    Platform& platform, const UpdateRows& rows, std::string& address, std::string_view defaultAddress,
    const std::function<FileUpdate(const std::string& url, const DownloadProgressFn& progress)>& fetch);

// What the page then says: "Updated: <summary>", "Unchanged: <summary>" (and
// the first warning), or "Not updated: <why>".
std::string updateAnswer(const FileUpdate& update, const std::string& summary);

}  // namespace ky
