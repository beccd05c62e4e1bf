// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/program_options.h"

#include "platform/station_folder.h"

namespace ky {

// Two passes: the first looks only for help, so `--bad --help` still shows it; the second stops at
// the first argument it can't accept and names it. With no arguments the default options are
// returned.
ProgramOptions parseProgramOptions(const std::vector<std::string>& arguments) {
  // --help wins wherever it stands, as it does for ky_pz-predict.
  for (const std::string& argument : arguments)
    if (argument == "--help" || argument == "-h") return {ProgramOptions::Action::Help, ""};
  ProgramOptions options;
  for (const std::string& argument : arguments) {
    // Only noted, and the loop goes on, so `--version --bad` is refused. An empty argument has no
    // leading dash and is refused as a command.
    if (argument == "--version") options.action = ProgramOptions::Action::Version;
    else if (argument.rfind('-', 0) == 0) return {ProgramOptions::Action::Refuse, "unknown option: " + argument};
    else return {ProgramOptions::Action::Refuse, "no command is taken: " + argument};
  }
  return options;
}

// The 18 passed for the folder options is the column where the descriptions of --version and
// --help start (2 blanks, 9 characters, 7 blanks), so a change of layout must alter both.
std::string programUsage() {
  return std::string("usage: ky_pz [--folder DIR | --user-folder]\n"
         "  The satellite tracker's window: function keys, F1 for the help pages.\n"
         "  It runs in the current folder, where it keeps ky_pz1.dat and the element file.\n"
         "options:\n") +
         folderOptionsUsage(18) +
         "  --version       the version\n"
         "  --help          this text\n"
         "exit status:\n"
         "  0  done\n"
         "  1  the settings could not be saved, or the window could not be opened\n"
         "  2  a bad option, or a folder that cannot be made or entered\n"
         "See ky_pz(1) for the keys, the files and the settings.\n";
}

}  // namespace ky
