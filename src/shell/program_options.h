// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace ky {

// What ky_pz was asked for on its command line, once the folder options
// (platform/station_folder.h) are taken out: run the window, or print a text.
struct ProgramOptions {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Run;
  std::string error;  // a plain message when Refuse
};

ProgramOptions parseProgramOptions(const std::vector<std::string>& arguments);

// The --help text: the options and the exit statuses.
std::string programUsage();

// Exit statuses of ky_pz.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;      // the settings not saved, or no window
inline constexpr int kExitBadCommand = 2;  // a bad option, or a folder that cannot be used

}  // namespace ky
