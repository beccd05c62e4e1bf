// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/window_picture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/window_scale.h"
#include "platform/sdl/x11_window_manager.h"

namespace ky {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's name for the renderer text
constexpr int kW = Framebuffer::kWidthPx, kH = Framebuffer::kHeightPx;

std::runtime_error sdlFailure(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// At scale 1 first: only a window shown has its frame, which decides the scale.
SDL_Window* openWindow() {
  SDL_Window* window =
      SDL_CreateWindow("Ky_PZ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH, SDL_WINDOW_RESIZABLE);
  if (!window) throw sdlFailure("cannot open the window");
  SDL_SetWindowMinimumSize(window, kW, kH);
  return window;
}

// The frame the window manager puts round the window. A window manager
// says so a moment after the window is shown; without one (a bare X server)
// nothing comes: that case is told at once, and otherwise the wait ends
// after kFrameWait with no frame.
constexpr auto kFrameWait = std::chrono::milliseconds(250);

WindowFrame frameOf(SDL_Window* window) {
  if (!mayGetAWindowFrame(window)) return {};
  const auto deadline = std::chrono::steady_clock::now() + kFrameWait;
  for (;;) {
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return {};
    if (frame.top || frame.left || frame.bottom || frame.right) return frame;
    if (std::chrono::steady_clock::now() >= deadline) return {};
    SDL_PumpEvents();  // the window manager's word comes as an event
    SDL_Delay(5);
  }
}

// The window, opened at scale 1, made as large as the display's usable area
// has room for with its frame, and placed in the middle of that area.
void fitToDisplay(SDL_Window* window) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  const WindowFrame frame = frameOf(window);
  const int scale = firstWindowScale(usable.w, usable.h, frame);
  if (scale == 1) return;
  const int width = kW * scale, height = kH * scale;
  SDL_SetWindowSize(window, width, height);
  SDL_SetWindowPosition(window, usable.x + frame.left + (usable.w - frame.left - frame.right - width) / 2,
                        usable.y + frame.top + (usable.h - frame.top - frame.bottom - height) / 2);
}

// The graphics device nodes: "dri/<name>" for /dev/dri, and the NVIDIA
// driver's own devices.
std::vector<std::string> graphicsDeviceNames() {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/dev/dri", error))
    names.push_back("dri/" + entry.path().filename().string());
  for (const fs::directory_entry& entry : fs::directory_iterator("/dev", error)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("nvidia", 0) == 0) names.push_back(std::move(name));
  }
  return names;
}

// The OpenGL renderer text of the context SDL's renderer has made current.
std::string glRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// The picture in an output of width x height: the largest whole-number scale
// that fits (at least 1) and centred, as SDL's integer logical size places it.
struct Placement {
  int scale, left, top;
};

Placement placementIn(int width, int height) {
  const int scale = std::max(1, std::min(width / kW, height / kH));
  return Placement{scale, (width - kW * scale) / 2, (height - kH * scale) / 2};
}

// Converts `rect` one picture row at a time into `row` and copies what of it
// falls inside the surface there, in the surface's pixel format. Returns the
// output area written (empty when none).
SDL_Rect drawOnSurface(SDL_Surface* surface, const Placement& p, const Framebuffer& screen,
                       const std::array<std::uint32_t, 16>& palette, PixelRect rect,
                       std::vector<std::uint32_t>& row) {
  const int s = p.scale;
  const int pitch = rect.width * s;
  row.resize(std::size_t(pitch) * std::size_t(s));
  const int x0 = std::max(p.left + rect.x * s, 0);
  const int x1 = std::min(p.left + (rect.x + rect.width) * s, surface->w);
  const int y0 = std::max(p.top + rect.y * s, 0);
  const int y1 = std::min(p.top + (rect.y + rect.height) * s, surface->h);
  if (x0 >= x1 || y0 >= y1) return SDL_Rect{0, 0, 0, 0};
  const int bytesPerPixel = surface->format->BytesPerPixel;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const int first = std::max(p.top + y * s, y0), last = std::min(p.top + (y + 1) * s, y1);
    if (first >= last) continue;
    convertRect(screen.pixels(), palette, PixelRect{rect.x, y, rect.width, 1}, s, row.data(), std::size_t(pitch));
    const std::uint32_t* from = row.data() + std::ptrdiff_t(first - (p.top + y * s)) * pitch + (x0 - (p.left + rect.x * s));
    char* to = static_cast<char*>(surface->pixels) + std::size_t(first) * std::size_t(surface->pitch) +
               std::size_t(x0) * std::size_t(bytesPerPixel);
    SDL_ConvertPixels(x1 - x0, last - first, SDL_PIXELFORMAT_RGB888, from, pitch * 4, surface->format->format, to,
                      surface->pitch);
  }
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

WindowPicture::WindowPicture() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The window's own framebuffer, not one kept in a renderer's texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = openWindow();
  fitToDisplay(window_);
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const char* video = SDL_GetCurrentVideoDriver();
  try {
    if (firstWindowDrawing(hint ? hint : "", video ? video : "", graphicsDeviceNames()) ==
        WindowDrawing::OpenRenderer)
      openRenderer(hint ? hint : "");
    if (!renderer_ && !SDL_GetWindowSurface(window_)) throw sdlFailure("cannot draw into the window");
  } catch (...) {
    dropRenderer();
    if (window_) SDL_DestroyWindow(window_);
    throw;
  }
}

WindowPicture::~WindowPicture() {
  dropRenderer();
  SDL_DestroyWindow(window_);
}

void WindowPicture::dropRenderer() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
}

void WindowPicture::openRenderer(const std::string& hint) {
  renderer_ = SDL_CreateRenderer(window_, -1, hint.empty() ? SDL_RENDERER_ACCELERATED : 0);
  SDL_RendererInfo info{};
  const std::string name = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
  const std::string gl = name.rfind("opengl", 0) == 0 ? glRendererName() : "";
  if (keepRenderer(hint, name, gl)) {
    SDL_RenderSetLogicalSize(renderer_, kW, kH);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    softwareRenderer_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (makeTexture(wantedTextureScale())) return;
  }
  dropRenderer();
  // Opening an OpenGL renderer made the window an OpenGL one: a plain window
  // again, for its own framebuffer.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    window_ = openWindow();
    fitToDisplay(window_);
  }
}

// Software rendering scales slowly, so there the frame is enlarged by whole
// pixels while it is written into a texture of the window's scale, and the
// renderer only copies it; accelerated renderers scale a 640 x 480 texture.
int WindowPicture::wantedTextureScale() const {
  if (!softwareRenderer_) return 1;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return 1;
  return std::clamp(std::min(width / kW, height / kH), 1, 8);
}

bool WindowPicture::makeTexture(int scale) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                           kW * scale, kH * scale);
  if (!texture) return false;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = texture;
  textureScale_ = scale;
  frame_.assign(std::size_t(kW) * kH * std::size_t(scale) * std::size_t(scale), 0);
  return true;
}

void WindowPicture::show(const Framebuffer& screen, const std::vector<PixelRect>& changed, bool whole) {
  if (renderer_)
    showThroughRenderer(screen, changed, whole);
  else
    showOnFramebuffer(screen, changed, whole);
}

void WindowPicture::showThroughRenderer(const Framebuffer& screen, const std::vector<PixelRect>& changed,
                                        bool whole) {
  const int wanted = wantedTextureScale();
  if (wanted != textureScale_ && makeTexture(wanted)) whole = true;  // a new texture holds nothing yet
  const int scale = textureScale_;
  const std::size_t pitch = std::size_t(kW) * std::size_t(scale);
  const auto palette = screen.paletteRgb();
  const std::vector<PixelRect> all{wholePicture()};
  for (const PixelRect& r : whole ? all : changed) {
    std::uint32_t* at = frame_.data() + scaledOffset(r, scale, pitch);
    convertRect(screen.pixels(), palette, r, scale, at, pitch);
    const SDL_Rect area{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    SDL_UpdateTexture(texture_, &area, at, int(pitch * sizeof(std::uint32_t)));
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void WindowPicture::showOnFramebuffer(const Framebuffer& screen, const std::vector<PixelRect>& changed,
                                      bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
    whole = true;  // a new framebuffer holds nothing yet
    surface_ = surface;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const Placement placement = placementIn(surface->w, surface->h);
  const auto palette = screen.paletteRgb();
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    drawOnSurface(surface, placement, screen, palette, wholePicture(), frame_);
  }
  std::vector<SDL_Rect> sent;
  if (!whole)
    for (const PixelRect& r : changed) {
      const SDL_Rect area = drawOnSurface(surface, placement, screen, palette, r, frame_);
      if (area.w > 0) sent.push_back(area);
    }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else if (!sent.empty())
    SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
}

WindowPicture::Shown WindowPicture::readBack() const {
  Shown shown;
  if (renderer_) {
    if (SDL_GetRendererOutputSize(renderer_, &shown.width, &shown.height) != 0) return Shown{};
    shown.pixels.resize(std::size_t(shown.width) * std::size_t(shown.height));
    // The whole output, not only the picture's viewport.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shown.pixels.data(), shown.width * 4);
    SDL_RenderSetLogicalSize(renderer_, kW, kH);
  } else {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return Shown{};
    shown.width = surface->w;
    shown.height = surface->h;
    shown.pixels.resize(std::size_t(shown.width) * std::size_t(shown.height));
    SDL_ConvertPixels(shown.width, shown.height, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGB888, shown.pixels.data(), shown.width * 4);
  }
  for (std::uint32_t& pixel : shown.pixels) pixel &= 0xFFFFFF;
  return shown;
}

}  // namespace ky
