// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ky {

// Where the station's files live: ky_pz and ky_pz-predict run in the folder
// given with --folder DIR (or in the user's data folder with --user-folder)
// as if started there, so every relative name (ky_pz1.dat, the element file,
// --settings and --elements) is taken from it. Without either option they
// run in the current folder.
struct FolderChoice {
  std::optional<std::string> folder;  // the folder to run in, when one was asked for
  bool userData = false;              // the user's data folder: created readable by the user alone
  std::string error;                  // a plain message when the options are wrong
};

// Takes --folder DIR, --folder=DIR and --user-folder out of `arguments`,
// leaving the others in their order. The user's data folder is looked up in
// the environment (XDG_DATA_HOME, HOME) when asked for.
FolderChoice takeFolderOption(std::vector<std::string>& arguments);

// The program's folder among the user's data: $XDG_DATA_HOME/ky_pz when that
// is an absolute path, else $HOME/.local/share/ky_pz; "" when neither gives
// an absolute path. Either may be null (not set).
std::string userDataFolder(const char* xdgDataHome, const char* home);

// The same from the environment, with the account's home folder when HOME
// is not set.
std::string userDataFolder();

// Makes the chosen folder the current one, creating it and its missing
// parents first (the user's data folder readable by the user alone, as the
// base-directory rules ask; another as the umask allows). Does nothing
// without a folder. "" on success, else why not, naming the folder.
std::string enterFolder(const FolderChoice& choice);

// The --help lines of --folder and --user-folder, each option indented by
// two blanks and its words starting at `descriptionColumn` (from 0).
std::string folderOptionsUsage(std::size_t descriptionColumn);

// The arguments ask only for a text (--help, -h or --version), so no folder
// needs to be made or entered.
bool asksOnlyForText(const std::vector<std::string>& arguments);

}  // namespace ky
