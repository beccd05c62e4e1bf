// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/window_system.h"

#include <algorithm>
#include <cctype>

namespace ky {
namespace {

// Decides which SDL video drivers are worth trying and words the message when none works.
// windowDriverPlan sorts X11 and Wayland into drivers to try and reasons against them,
// driverFailure words one failed attempt, and noDisplayReason joins both kinds of text.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += between;
    text += part;
  }
  return text;
}

}  // namespace

WindowDriverPlan windowDriverPlan(const std::vector<std::string>& sdlDrivers, const WindowSystemEnvironment& env) {
  WindowDriverPlan plan;
  bool x11 = false, wayland = false;
  for (const std::string& driver : sdlDrivers) {
    const std::string name = lowered(driver);
    // The flag is set even when DISPLAY is missing, so a repeated name is ignored and the closing
    // check reports only an SDL that has neither driver.
    if (name == "x11" && !x11) {
      x11 = true;
      if (env.display.empty())
        plan.reasons.push_back("X11: DISPLAY is not set");
      else
        plan.drivers.push_back(driver);
    } else if (name == "wayland" && !wayland) {
      wayland = true;
      // An absolute path in waylandDisplay names the socket by itself, so the runtime directory is
      // not needed then.
      if (env.xdgRuntimeDir.empty() && env.waylandDisplay.rfind('/', 0) != 0)
        plan.reasons.push_back("Wayland: XDG_RUNTIME_DIR is not set");
      else
        plan.drivers.push_back(driver);
    }
  }
  if (!x11 && !wayland) plan.reasons.push_back("this SDL has no X11 or Wayland video driver");
  return plan;
}

std::string driverFailure(const std::string& sdlDriver, const WindowSystemEnvironment& env) {
  if (lowered(sdlDriver) == "x11") return "X11: cannot open the display " + env.display;
  // Wayland clients use wayland-0 when no display is named.
  const std::string name = env.waylandDisplay.empty() ? "wayland-0" : env.waylandDisplay;
  return "Wayland: cannot connect to " + name;
}

std::string noDisplayReason(const WindowDriverPlan& plan, const std::vector<std::string>& failures) {
  // Failed attempts come first, then the drivers ruled out beforehand.
  std::vector<std::string> all = failures;
  all.insert(all.end(), plan.reasons.begin(), plan.reasons.end());
  return joined(all, "; ") + " (SDL_VIDEODRIVER chooses another video driver)";
}

}  // namespace ky
