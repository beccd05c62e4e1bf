// Ky_PZ: the window, the system clock and the parallel port, then the program.
#include <exception>
#include <iostream>

#include "platform/framebuffer.h"
#include "platform/ppdev_port.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system_clock.h"
#include "shell/dispatcher.h"

int main() {
  try {
    ky::Framebuffer screen;
    ky::SdlHost host(screen);
    ky::SystemClock clock;
    ky::PpdevPort port(&host);
    ky::Program program(ky::Platform{screen, host, clock, port});
    return ky::runProgram(program);
  } catch (const std::exception& failure) {
    std::cerr << "ky_pz: " << failure.what() << '\n';
    return 1;
  }
}
