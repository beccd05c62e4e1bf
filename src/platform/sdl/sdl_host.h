#pragma once
// The window the program runs in: the framebuffer shown through its palette,
// 640 x 480 scaled by whole numbers with nearest-neighbour sampling, and the
// keyboard turned into the program's key codes.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/event_host.h"
#include "platform/framebuffer.h"
#include "platform/sdl/sdl_keys.h"

namespace ky {

class SdlHost : public EventHost {
 public:
  // Opens the window titled "Ky_PZ" (resizable, as large a whole-number scale
  // as the desktop has room for) and installs SIGINT/SIGTERM handlers that
  // only raise the quit request. Throws std::runtime_error when SDL cannot
  // open a window.
  explicit SdlHost(Framebuffer& screen);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  KeyCode pollKey() override;
  KeyCode waitKey() override;
  void discardKeys() override;
  bool quitRequested() const override;
  void idle(std::chrono::microseconds duration) override;
  void present() override;

  // Handles one SDL event as the event loop does (keys queued, F11 and
  // Alt+Enter toggle fullscreen, close requests raise quit).
  void handleEvent(const SDL_Event& event);
  bool isFullscreen() const;
  int presentCount() const { return presentCount_; }
  SDL_Window* window() const { return window_; }

 private:
  void pumpEvents();
  void presentIfDue();
  void throwIfQuit() const;
  void enqueue(KeyCode code);
  KeyCode takeKey();
  void toggleFullscreen();
  int wantedTextureScale() const;
  bool makeTexture(int scale);
  void fillTexture();

  Framebuffer& screen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureScale_ = 1;
  bool softwareRenderer_ = false;
  std::vector<std::uint32_t> frame_;
  std::vector<std::uint8_t> shownPixels_;  // what the window shows now
  std::array<std::uint32_t, 16> shownPalette_{};
  std::deque<KeyCode> keys_;
  std::chrono::steady_clock::time_point lastPresent_{};
  int presentCount_ = 0;
  bool quit_ = false;
};

}  // namespace ky
