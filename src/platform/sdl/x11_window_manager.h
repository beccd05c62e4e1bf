// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <SDL.h>

namespace ky {

// False only when the window is on an X server that no window manager runs
// on (no _NET_SUPPORTING_WM_CHECK on the root window): then no frame will
// ever be put round the window and nothing is worth waiting for. True for
// every other video driver, whose frames are not known in advance.
bool mayGetAWindowFrame(SDL_Window* window);

}  // namespace ky
