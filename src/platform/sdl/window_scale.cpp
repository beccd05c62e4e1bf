// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/window_scale.h"

#include <algorithm>

#include "platform/framebuffer.h"

namespace ky {

// Takes the frame off the usable area and lets the tighter axis decide: 1920 x 1050 under a
// 30-pixel title bar gives min(3, 2) = 2.
int firstWindowScale(int usableWidth, int usableHeight, const WindowFrame& frame) {
  const int width = usableWidth - frame.left - frame.right;
  const int height = usableHeight - frame.top - frame.bottom;
  return std::max(1, std::min(width / Framebuffer::kWidthPx, height / Framebuffer::kHeightPx));
}

}  // namespace ky
