// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of SDL's video drivers the window may be opened on, unless the user
// named one in SDL_VIDEODRIVER. Only a window system shows a window: SDL
// would otherwise fall back to its offscreen or dummy driver and run with
// nothing on the screen, waiting for keys nobody can give.
#include <string>
#include <vector>

namespace ky {

// The environment variables the window systems are found by; "" when unset.
struct WindowSystemEnvironment {
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string xdgRuntimeDir;   // XDG_RUNTIME_DIR
};

struct WindowDriverPlan {
  std::vector<std::string> drivers;  // SDL's names, in SDL's order, to try
  std::vector<std::string> reasons;  // why a window system is not tried: "X11: DISPLAY is not set"
};

// Of `sdlDrivers` (SDL's video drivers in its order of preference) the X11
// and Wayland ones, each only when its environment can lead to a display: X11
// needs DISPLAY; Wayland XDG_RUNTIME_DIR (or WAYLAND_DISPLAY as a path), without
// which its library only complains on standard error.
WindowDriverPlan windowDriverPlan(const std::vector<std::string>& sdlDrivers, const WindowSystemEnvironment& env);

// Why no display could be opened, in one line: the plan's reasons and the
// `failures` of the drivers tried ("X11: cannot open the display :9").
std::string noDisplayReason(const WindowDriverPlan& plan, const std::vector<std::string>& failures);

// What a driver that was tried and failed is said to have failed at.
std::string driverFailure(const std::string& sdlDriver, const WindowSystemEnvironment& env);

}  // namespace ky
