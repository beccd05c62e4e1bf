// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the program runs on at the desk: the window and keyboard, the
// machine's clock, the parallel port and the sound device, around one
// framebuffer.
#include "platform/framebuffer.h"
#include "platform/platform.h"
#include "platform/ppdev_port.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_tones.h"
#include "platform/system_clock.h"

namespace ky {

struct SdlPlatform {
  Framebuffer screen;
  SdlHost host{screen};  // throws std::runtime_error when no window can be opened
  SystemClock clock;
  PpdevPort port{&host};  // pauses keep the window alive
  SdlTones tones;  // last: its thread ends before the window goes

  SdlPlatform() = default;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Platform platform() { return Platform{screen, host, clock, port, tones}; }
};

}  // namespace ky
