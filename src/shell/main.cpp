// SPDX-License-Identifier: GPL-3.0-or-later
// Ky_PZ: the window, the system clock and the parallel port, then the program.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_version.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/station_folder.h"
#include "shell/dispatcher.h"
#include "shell/program_options.h"

namespace {

// Puts the reason on standard error and returns the status instead of exiting, so main can hand
// back a bad folder option and a bad argument in one way.
int refuse(const std::string& message) {
  std::cerr << "ky_pz: " << message << "; see ky_pz --help\n";
  return ky::kExitBadCommand;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Goes first because parseProgramOptions refuses every option it doesn't know, the folder ones
  // included. A folder error is therefore reported even when --help is also given.
  const ky::FolderChoice folder = ky::takeFolderOption(arguments);
  if (!folder.error.empty()) return refuse(folder.error);
  const ky::ProgramOptions options = ky::parseProgramOptions(arguments);
  switch (options.action) {
    case ky::ProgramOptions::Action::Help:
      std::cout << ky::programUsage();
      // The flush makes a failed write show in the stream's state here, so help that never reached
      // its destination doesn't end with kExitDone.
      return std::cout.flush() ? ky::kExitDone : ky::kExitFailed;
    case ky::ProgramOptions::Action::Version:
      std::cout << "ky_pz " << ky::programVersion() << '\n';
      return std::cout.flush() ? ky::kExitDone : ky::kExitFailed;
    case ky::ProgramOptions::Action::Refuse:
      return refuse(options.error);
    case ky::ProgramOptions::Action::Run:
      break;
  }
  // Reached only by Run, so --help and --version never change folder.
  if (const std::string failure = ky::enterFolder(folder); !failure.empty()) {
    std::cerr << "ky_pz: " << failure << '\n';
    return ky::kExitBadCommand;
  }
  try {
    ky::SdlPlatform desk;
    // Declared after desk and so destroyed before it: the platform outlives the program using it.
    ky::Program program(desk.platform());
    return ky::runProgram(program);
  } catch (const std::exception& failure) {
    std::cerr << "ky_pz: " << failure.what() << '\n';
    return ky::kExitFailed;
  }
}
