// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/station_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/error_text.h"

namespace ky {
namespace {

// Turns the command line's folder options into the process's current directory. takeFolderOption
// strips the options from the arguments and records either a folder or an error in a FolderChoice,
// and enterFolder then creates that folder and changes into it. Failures travel as message
// strings, with the empty string for success. The current directory belongs to the whole process,
// so a relative name opened before enterFolder is resolved against the old one.
constexpr char kFolderOption[] = "--folder";
constexpr char kUserFolderOption[] = "--user-folder";
constexpr char kProgramFolder[] = "ky_pz";

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// `folder` + "/" + `name`, with no doubled slash.
std::string within(std::string folder, const std::string& name) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder + '/' + name;
}

// Creates every missing folder along `path`; 0 or the errno of the failure.
int makeFolders(const std::string& path, mode_t mode) {
  // The search starts at index 1 so that the leading slash of an absolute path does not end an
  // empty first prefix. "/a/b" gives "/a", then the whole path once no slash is left.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    // EEXIST lets folders that are already there pass. A plain file in the last place passes too,
    // and is reported by the chdir in enterFolder.
    if (!prefix.empty() && ::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

}  // namespace

FolderChoice takeFolderOption(std::vector<std::string>& arguments) {
  FolderChoice choice;
  std::vector<std::string> rest;
  int given = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == kUserFolderOption) {
      ++given;
      choice.folder = userDataFolder();
      choice.userData = true;
      if (choice.folder->empty()) choice.error = "no user data folder: neither XDG_DATA_HOME nor HOME is an absolute path";
    } else if (argument == kFolderOption || argument.rfind(std::string(kFolderOption) + '=', 0) == 0) {
      ++given;
      const bool inlineValue = argument != kFolderOption;
      if (!inlineValue && i + 1 >= arguments.size()) {
        choice.error = "--folder needs a value";
        break;
      }
      // sizeof counts the terminating null, so it is 9, the length of "--folder=" with its equals
      // sign, and substr starts at the value. The separate form takes the next argument whatever
      // it looks like and steps over it, so it does not reach rest.
      choice.folder = inlineValue ? argument.substr(sizeof kFolderOption) : arguments[++i];
      choice.userData = false;
      if (choice.folder->empty()) choice.error = "--folder needs a value";
    } else {
      rest.push_back(argument);
    }
  }
  // Repeating the same option counts as well, and an error found earlier keeps its own wording.
  if (given > 1 && choice.error.empty()) choice.error = "one folder only: --folder or --user-folder, once";
  // With an error no folder stays set, so enterFolder would do nothing with this choice.
  if (!choice.error.empty()) choice.folder.reset();
  arguments = std::move(rest);
  return choice;
}

std::string userDataFolder(const char* xdgDataHome, const char* home) {
  // Relative values are ignored, as the base-directory rules ask.
  if (isAbsolute(xdgDataHome)) return within(xdgDataHome, kProgramFolder);
  if (isAbsolute(home)) return within(home, std::string(".local/share/") + kProgramFolder);
  return "";
}

std::string userDataFolder() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset. A relative one is not replaced by the account's folder; the
  // overload below ignores it.
  if (home == nullptr || home[0] == '\0') {
    if (const passwd* account = ::getpwuid(::getuid())) home = account->pw_dir;
  }
  return userDataFolder(std::getenv("XDG_DATA_HOME"), home);
}

std::string enterFolder(const FolderChoice& choice) {
  if (!choice.folder) return "";
  const std::string& folder = *choice.folder;
  // The mode goes to each folder made on the way, so missing parents of the user's data folder get
  // 0700 too. Folders that exist keep their mode.
  if (const int failure = makeFolders(folder, choice.userData ? 0700 : 0777); failure != 0)
    return "cannot create the folder " + folder + ": " + plainErrorText(failure);
  if (::chdir(folder.c_str()) != 0) return "cannot enter the folder " + folder + ": " + plainErrorText(errno);
  return "";
}

std::string folderOptionsUsage(std::size_t descriptionColumn) {
  const auto line = [&](std::string_view option, std::string_view words) {
    std::string text = "  " + std::string(option);
    // At least one blank follows the option even when the column is too small: "  --folder DIR" is
    // 14 long, so a column of 10 becomes 15.
    text.resize(std::max(descriptionColumn, text.size() + 1), ' ');
    return text + std::string(words) + '\n';
  };
  return line("--folder DIR", "run in DIR as if started there (made when missing)") +
         line("--user-folder", "run in the user's data folder, $XDG_DATA_HOME/ky_pz, else") +
         line("", "~/.local/share/ky_pz (made when missing)");
}

bool asksOnlyForText(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (argument == "--help" || argument == "-h" || argument == "--version") return true;
  return false;
}

}  // namespace ky
