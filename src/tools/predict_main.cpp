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
  // The folder is entered before anything is read, so every relative name
  // is taken from it; --help and --version need none.
  const ky::FolderChoice folder = ky::takeFolderOption(arguments);
  if (!folder.error.empty()) {
    std::cerr << ky::kMessagePrefix << folder.error << "; see ky_pz-predict --help\n";
    return 2;
  }
  if (!ky::asksOnlyForText(arguments)) {
    if (const std::string failure = ky::enterFolder(folder); !failure.empty()) {
      std::cerr << ky::kMessagePrefix << failure << '\n';
      return 2;
    }
  }
  return ky::runPredictProgram(arguments, static_cast<long long>(std::time(nullptr)), std::cout, std::cerr);
}
