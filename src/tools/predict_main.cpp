// ky_pz-predict: the orbit engine on the command line, plain text for scripts.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "tools/predict_program.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return ky::runPredictProgram(arguments, static_cast<long long>(std::time(nullptr)), std::cout, std::cerr);
}
