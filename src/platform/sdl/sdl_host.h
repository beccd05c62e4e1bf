// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window the program runs in: the framebuffer shown through its palette
// (window_picture.h), and the keyboard turned into the program's key codes.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/event_host.h"
#include "platform/framebuffer.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_picture.h"

namespace ky {

// No window system to show the window on: "no display: X11: DISPLAY is not
// set; ...".
struct NoDisplay : std::runtime_error {
  explicit NoDisplay(const std::string& reason) : std::runtime_error("no display: " + reason) {}
};

class SdlHost : public EventHost {
 public:
  // Starts SDL video on the driver SDL_VIDEODRIVER names, or else on X11 or
  // Wayland (never on a driver that shows nothing: NoDisplay), opens the
  // window (window_picture.h) and installs SIGINT/SIGTERM handlers that only
  // raise the quit request. Throws std::runtime_error when SDL cannot open a
  // window.
  explicit SdlHost(Framebuffer& screen);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  KeyCode pollKey() override;
  KeyCode waitKey() override;
  KeyCode waitKeyFor(std::chrono::milliseconds timeout) override;
  void discardKeys() override;
  bool quitRequested() const override;
  void idle(std::chrono::microseconds duration) override;
  void idleUntilKey(std::chrono::microseconds duration) override;
  // Converts and sends only what changed since the frame shown before; a
  // palette change, a new window size or an exposed window send it all.
  void present() override;

  // Handles one SDL event as the event loop does (keys queued, F11 and
  // Alt+Enter toggle fullscreen, close requests raise quit).
  void handleEvent(const SDL_Event& event);
  bool isFullscreen() const;
  int presentCount() const { return presentCount_; }
  SDL_Window* window() const { return picture_->window(); }
  const WindowPicture& picture() const { return *picture_; }

 private:
  void pumpEvents();
  void presentIfDue();
  // Shows what changed since the frame shown; false when nothing had.
  bool showChanges();
  void presentWhole();
  void throwIfQuit() const;
  // Waits for events until a key is queued or `deadline` has passed, waking
  // at least every `sliceMs` to look at the quit signals' flag; a quit ends
  // it (thrown, or returned).
  void waitForKeys(std::chrono::steady_clock::time_point deadline, long long sliceMs, bool throwsQuit);
  void enqueue(KeyCode code);
  KeyCode takeKey();
  void toggleFullscreen();

  Framebuffer& screen_;
  std::unique_ptr<WindowPicture> picture_;
  std::vector<std::uint8_t> shownPixels_;  // what the window shows now
  std::array<std::uint32_t, 16> shownPalette_{};
  bool wholeFrameDue_ = true;  // the window shows nothing of the picture yet
  std::deque<KeyCode> keys_;
  std::chrono::steady_clock::time_point lastPresent_{};
  int presentCount_ = 0;
  bool quit_ = false;
};

}  // namespace ky
