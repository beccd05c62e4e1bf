// Ky_PZ: the window, the system clock and the parallel port, then the program.
#include <exception>
#include <iostream>

#include "platform/sdl/sdl_platform.h"
#include "shell/dispatcher.h"

int main() {
  try {
    ky::SdlPlatform desk;
    ky::Program program(desk.platform());
    return ky::runProgram(program);
  } catch (const std::exception& failure) {
    std::cerr << "ky_pz: " << failure.what() << '\n';
    return 1;
  }
}
