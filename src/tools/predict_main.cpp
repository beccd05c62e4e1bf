// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict: the orbit engine on the command line, plain text for scripts.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "platform/station_folder.h"
#include "tools/command_messages.h"
#include "tools/predict_program.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Under systemd each line on standard error carries its priority.
  if (ky::standardErrorIsJournal()) ky::markAsJournal(std::cerr);
  // The folder is entered before anything is read, so every relative name
  // is taken from it; --help and --version need none.
  const ky::FolderChoice folder = ky::takeFolderOption(arguments);
  if (!folder.error.empty())
    return ky::failWith(std::cerr, ky::ExitStatus::Usage, folder.error + "; see ky_pz-predict --help");
  if (!ky::asksOnlyForText(arguments)) {
    if (const std::string failure = ky::enterFolder(folder); !failure.empty())
      return ky::failWith(std::cerr, ky::ExitStatus::CannotCreate, failure);
  }
  return ky::runPredictProgram(arguments, static_cast<long long>(std::time(nullptr)), std::cout, std::cerr);
}
