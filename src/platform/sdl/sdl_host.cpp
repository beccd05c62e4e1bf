#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/ppdev_port.h"

namespace ky {

namespace {

constexpr int kWaitSliceMs = 100;  // how often a blocked key wait looks at the signal flag

// Set by SIGINT/SIGTERM; the handler does nothing else.
volatile std::sig_atomic_t signalledQuit = 0;

extern "C" void onQuitSignal(int) { signalledQuit = 1; }

void setQuitSignalHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

std::runtime_error sdlFailure(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// The largest whole-number scale whose window fits the desktop's free area.
int initialScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int scale = std::min(usable.w / Framebuffer::kWidthPx, usable.h / Framebuffer::kHeightPx);
  return std::clamp(scale, 1, 4);
}

}  // namespace

SdlHost::SdlHost(Framebuffer& screen)
    : screen_(screen), frame_(std::size_t(Framebuffer::kWidthPx) * Framebuffer::kHeightPx) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlFailure("cannot start SDL video");
  const int scale = initialScale();
  window_ = SDL_CreateWindow("Ky_PZ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Framebuffer::kWidthPx * scale, Framebuffer::kHeightPx * scale,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw sdlFailure("cannot open the window");
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_) {
    SDL_RenderSetLogicalSize(renderer_, Framebuffer::kWidthPx, Framebuffer::kHeightPx);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    SDL_RendererInfo info{};
    softwareRenderer_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    makeTexture(wantedTextureScale());
  }
  if (!renderer_ || !texture_) {
    const std::runtime_error failure = sdlFailure("cannot draw into the window");
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw failure;
  }
  SDL_StartTextInput();
  signalledQuit = 0;
  setQuitSignalHandler(onQuitSignal);
  present();
}

SdlHost::~SdlHost() {
  setQuitSignalHandler(SIG_DFL);
  SDL_StopTextInput();
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlHost::enqueue(KeyCode code) {
  if (keys_.size() >= kKeyQueueCapacity) return;  // full: the newest key is dropped
  keys_.push_back(std::move(code));
}

KeyCode SdlHost::takeKey() {
  if (keys_.empty()) return KeyCode{};
  KeyCode code = std::move(keys_.front());
  keys_.pop_front();
  return code;
}

void SdlHost::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  present();
}

bool SdlHost::isFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlHost::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE)
        quit_ = true;
      else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
               event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        present();
      break;
    case SDL_KEYDOWN: {
      const MappedKey mapped = mapSdlKey(event.key.keysym.sym, event.key.keysym.mod);
      if (mapped.action == KeyAction::Deliver)
        enqueue(mapped.code);
      else if (mapped.action == KeyAction::ToggleFullscreen && !event.key.repeat)
        toggleFullscreen();
      break;
    }
    case SDL_TEXTINPUT:
      // Alt+Enter and F11 type nothing; other Alt chords still give their text.
      for (KeyCode& code : mapSdlText(event.text.text)) enqueue(std::move(code));
      break;
    default:
      break;
  }
}

void SdlHost::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  if (signalledQuit) quit_ = true;
}

bool SdlHost::quitRequested() const { return quit_ || signalledQuit; }

void SdlHost::throwIfQuit() const {
  if (quitRequested()) throw QuitRequested();
}

// A frame that shows what the window already shows is not drawn again: a
// tracking screen changes once a second, and redrawing it 60 times a second
// would cost far more than the program itself.
void SdlHost::presentIfDue() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPresent_ < kFrameInterval) return;
  if (screen_.pixels() == shownPixels_ && screen_.paletteRgb() == shownPalette_) {
    lastPresent_ = now;
    return;
  }
  present();
}

KeyCode SdlHost::pollKey() {
  pumpEvents();
  throwIfQuit();
  presentIfDue();
  return takeKey();
}

KeyCode SdlHost::waitKey() {
  pumpEvents();
  throwIfQuit();
  present();
  while (keys_.empty()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kWaitSliceMs)) {
      handleEvent(event);
      pumpEvents();
    } else if (signalledQuit) {
      quit_ = true;
    }
    throwIfQuit();
  }
  return takeKey();
}

void SdlHost::discardKeys() {
  pumpEvents();
  keys_.clear();
}

void SdlHost::idle(std::chrono::microseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  for (;;) {
    pumpEvents();
    presentIfDue();
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return;
    sleepAtLeast(std::min(std::chrono::ceil<std::chrono::microseconds>(left), kFrameInterval));
  }
}

// Software rendering scales slowly, so there the frame is enlarged by whole
// pixels while it is written into a texture of the window's scale, and the
// renderer only copies it; accelerated renderers scale a 640 x 480 texture.
int SdlHost::wantedTextureScale() const {
  if (!softwareRenderer_) return 1;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return 1;
  return std::clamp(std::min(width / Framebuffer::kWidthPx, height / Framebuffer::kHeightPx), 1, 8);
}

bool SdlHost::makeTexture(int scale) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                        Framebuffer::kWidthPx * scale, Framebuffer::kHeightPx * scale);
  if (!texture) return false;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = texture;
  textureScale_ = scale;
  return true;
}

void SdlHost::fillTexture() {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  const int scale = textureScale_;
  auto* out = static_cast<char*>(pixels);
  if (scale == 1 && pitch == int(Framebuffer::kWidthPx * sizeof(std::uint32_t))) {
    renderRgb(screen_, reinterpret_cast<std::uint32_t*>(out));
  } else {
    renderRgb(screen_, frame_.data());
    const std::size_t rowBytes = std::size_t(Framebuffer::kWidthPx) * scale * sizeof(std::uint32_t);
    for (int row = 0; row < Framebuffer::kHeightPx; ++row) {
      const std::uint32_t* in = frame_.data() + std::size_t(row) * Framebuffer::kWidthPx;
      char* first = out + std::size_t(row) * scale * pitch;
      auto* wide = reinterpret_cast<std::uint32_t*>(first);
      for (int column = 0; column < Framebuffer::kWidthPx; ++column)
        for (int k = 0; k < scale; ++k) *wide++ = in[column];
      for (int k = 1; k < scale; ++k) std::memcpy(first + std::size_t(k) * pitch, first, rowBytes);
    }
  }
  SDL_UnlockTexture(texture_);
}

void SdlHost::present() {
  const int scale = wantedTextureScale();
  if (scale != textureScale_) makeTexture(scale);
  fillTexture();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  shownPixels_ = screen_.pixels();
  shownPalette_ = screen_.paletteRgb();
  lastPresent_ = std::chrono::steady_clock::now();
  ++presentCount_;
}

}  // namespace ky
