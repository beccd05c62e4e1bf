// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The size the window opens at: the picture enlarged by the largest whole
// number for which the window with its frame (title bar, borders) fits the
// display's usable area (the desktop without its panels).

namespace ky {

struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;  // what the window manager adds round it, pixels
};

// At least 1, however small the area.
int firstWindowScale(int usableWidth, int usableHeight, const WindowFrame& frame);

}  // namespace ky
