// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/framebuffer.h"

// Draws arbitrary bytes as a path; the framebuffer is static and reused, so window and position
// are set anew for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ky::Framebuffer screen;
  screen.setWorldWindow(-323, -296, 316, 183);
  screen.moveTo(0, 0);
  screen.drawPath(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
