// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "platform/platform.h"

namespace ky {

inline constexpr char kSettingsNotSaved[] = "***  Settings  not  saved! ***";

// After a failed write of the settings at the exit: a page that says which
// folder could not be written and why, and offers Esc to go back to the main
// screen (the settings stay in memory, so the operator can make the folder
// writable or note the values, and leave again) or F7 to leave without
// saving. True for Esc. A close request or a signal meanwhile leaves (false).
bool offerGoingBack(Platform& platform, const std::string& folder, const std::string& reason);

// The same page when the settings file could not be read at start and so
// is not replaced: which folder, the file's name and why it could not be
// read; Esc back (where the file can be moved aside and the settings saved
// with F7), F7 to leave it as it is. True for Esc.
bool offerGoingBackUnread(Platform& platform, const std::string& folder, const std::string& reason);

// The folder the settings file `path` is written in, made absolute, symbolic
// links followed as far as they lead.
std::string settingsFolderOf(const std::string& path);

}  // namespace ky
