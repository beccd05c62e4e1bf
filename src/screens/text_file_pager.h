// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/event_host.h"
#include "platform/platform.h"
#include "state/screen.h"
#include "station/station_settings.h"

namespace ky {

inline constexpr int kPageLineLimit = 26;        // file lines per pager page
inline constexpr int kKeyFlushCount = 10;        // key codes dropped before each paging wait

// Shows `elementFileName` as text, page by page (space or PgDn for more, Esc
// back). Returns Screen::DataSettings; a file that cannot be read shows the
// "No textfile found" message first. Leaves rows 1 to 28 as the text area.
Screen runTextFilePager(Platform& platform, const StationSettings& settings);

// Polls the keyboard kKeyFlushCount times, dropping what was typed while a
// page was being drawn so that it cannot turn the next page.
void discardTypedAhead(EventHost& host);

}  // namespace ky
