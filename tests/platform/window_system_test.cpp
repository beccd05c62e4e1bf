// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/window_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/window_scale.h"

namespace ky {
namespace {

using Names = std::vector<std::string>;

// SDL 2.26's drivers as Debian builds them, in SDL's order.
const Names kDebianDrivers{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};

TEST(WindowSystem, OnlyWindowSystemsThatCanLeadToADisplayAreTried) {
  struct Case {
    const char* what;
    Names sdl;
    WindowSystemEnvironment env;
    Names drivers;
    std::string reason;  // noDisplayReason when every driver tried fails
  } cases[] = {
      {"no environment at all", kDebianDrivers, {}, {},
       "X11: DISPLAY is not set; Wayland: XDG_RUNTIME_DIR is not set"},
      {"an X display", kDebianDrivers, {":0", "", ""}, {"x11"},
       "X11: cannot open the display :0; Wayland: XDG_RUNTIME_DIR is not set"},
      {"a Wayland session", kDebianDrivers, {"", "wayland-1", "/run/user/1000"}, {"wayland"},
       "Wayland: cannot connect to wayland-1; X11: DISPLAY is not set"},
      {"both, in SDL's order", kDebianDrivers, {":1", "", "/run/user/1000"}, {"x11", "wayland"},
       "X11: cannot open the display :1; Wayland: cannot connect to wayland-0"},
      {"a Wayland socket by its path", {"wayland", "x11"}, {"", "/tmp/w/wayland-0", ""}, {"wayland"},
       "Wayland: cannot connect to /tmp/w/wayland-0; X11: DISPLAY is not set"},
      {"an SDL without window systems", {"KMSDRM", "offscreen", "dummy"}, {":0", "", "/run/user/0"}, {},
       "this SDL has no X11 or Wayland video driver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowDriverPlan plan = windowDriverPlan(c.sdl, c.env);
    EXPECT_EQ(plan.drivers, c.drivers);
    std::vector<std::string> failures;
    for (const std::string& driver : plan.drivers) failures.push_back(driverFailure(driver, c.env));
    EXPECT_EQ(noDisplayReason(plan, failures), c.reason + " (SDL_VIDEODRIVER chooses another video driver)");
  }
}

TEST(WindowScale, TheLargestWholeScaleWhoseWindowAndFrameFitTheUsableArea) {
  struct Case {
    int width, height;
    WindowFrame frame;
    int scale;
  } cases[] = {
      {1280, 960, {}, 2},              // a bare X server: exactly twice
      {1280, 960, {40, 0, 0, 0}, 1},   // the doubled window and its title bar are 40 px too tall
      {1280, 920, {}, 1},              // a panel takes 40 px
      {1280, 1024, {28, 0, 0, 0}, 2},
      {1280, 1024, {28, 2, 2, 2}, 1},  // the side borders: 4 px too wide
      {1920, 1050, {30, 1, 1, 1}, 2},
      {3840, 2130, {30, 1, 1, 1}, 4},
      {5120, 2880, {}, 6},             // no upper bound
      {600, 400, {}, 1},               // never less than 1
      {0, 0, {}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(firstWindowScale(c.width, c.height, c.frame), c.scale) << c.width << " x " << c.height;
}

}  // namespace
}  // namespace ky
