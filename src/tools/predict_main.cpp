// ky_pz-predict: the orbit engine on the command line, plain text for scripts.
#include <algorithm>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_version.h"
#include "platform/station_folder.h"
#include "tools/command_messages.h"
#include "tools/predict_program.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const ky::FolderChoice folder = ky::takeFolderOption(arguments);
  if (!folder.error.empty()) {
    std::cerr << ky::kMessagePrefix << folder.error << "\nsee ky_pz-predict --help\n";
    return 2;
  }
  if (std::find(arguments.begin(), arguments.end(), "--version") != arguments.end()) {
    std::cout << "ky_pz-predict " << ky::programVersion() << '\n';
    return ky::endOfOutput(std::cout, std::cerr);
  }
  if (!ky::asksOnlyForText(arguments)) {
    if (const std::string failure = ky::enterFolder(folder); !failure.empty()) {
      std::cerr << ky::kMessagePrefix << failure << '\n';
      return 2;
    }
  }
  return ky::runPredictProgram(arguments, static_cast<long long>(std::time(nullptr)), std::cout, std::cerr);
}
