// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window and how the picture gets into it: 640 x 480 enlarged by a whole
// number, nearest neighbour, centred on black. Either SDL's window
// framebuffer, into which only the changed rectangles are converted and from
// which only they are sent, or an accelerated renderer on a graphics
// processor, whose texture gets only the changed rectangles
// (renderer_choice.h says which).
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/frame_changes.h"
#include "platform/framebuffer.h"

namespace ky {

class WindowPicture {
 public:
  // Opens the window titled "Ky_PZ" (resizable, at least 640 x 480, at the
  // largest whole-number scale that fits the display's usable area with the
  // window's frame, window_scale.h). SDL video must be started. Throws
  // std::runtime_error when no window can be opened or drawn.
  WindowPicture();
  ~WindowPicture();
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;

  // Shows `screen`. The window is taken to show the screen as it was, but
  // for the `changed` rectangles; `whole` (or a window whose size or
  // framebuffer changed) converts and sends the whole picture.
  void show(const Framebuffer& screen, const std::vector<PixelRect>& changed, bool whole);

  SDL_Window* window() const { return window_; }
  // True when an SDL renderer draws (an accelerated one, or the one the user
  // named); false for the window framebuffer.
  bool usesRenderer() const { return renderer_ != nullptr; }
  // What the window shows, black borders included: 0xRRGGBB pixels,
  // row-major, width x height of the window's output.
  struct Shown {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  };
  Shown readBack() const;

 private:
  void openRenderer(const std::string& hint);
  void dropRenderer();
  int wantedTextureScale() const;
  bool makeTexture(int scale);
  void showThroughRenderer(const Framebuffer& screen, const std::vector<PixelRect>& rects, bool whole);
  void showOnFramebuffer(const Framebuffer& screen, const std::vector<PixelRect>& rects, bool whole);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureScale_ = 1;
  bool softwareRenderer_ = false;
  std::vector<std::uint32_t> frame_;  // the texture's pixels (renderer), or one enlarged row
  SDL_Surface* surface_ = nullptr;    // the framebuffer last drawn into, and its size
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
};

}  // namespace ky
