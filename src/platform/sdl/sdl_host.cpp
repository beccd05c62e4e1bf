#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/ppdev_port.h"

namespace ky {

namespace {

constexpr auto kFrameInterval = std::chrono::microseconds(16'667);  // ~60 frames a second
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
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 Framebuffer::kWidthPx, Framebuffer::kHeightPx);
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

void SdlHost::presentIfDue() {
  if (std::chrono::steady_clock::now() - lastPresent_ >= kFrameInterval) present();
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
    sleepAtLeast(std::min(std::chrono::ceil<std::chrono::microseconds>(left),
                          std::chrono::microseconds(kFrameInterval)));
  }
}

void SdlHost::present() {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    if (pitch == int(Framebuffer::kWidthPx * sizeof(std::uint32_t))) {
      renderRgb(screen_, static_cast<std::uint32_t*>(pixels));
    } else {
      renderRgb(screen_, frame_.data());
      for (int row = 0; row < Framebuffer::kHeightPx; ++row)
        std::memcpy(static_cast<char*>(pixels) + std::size_t(row) * pitch,
                    frame_.data() + std::size_t(row) * Framebuffer::kWidthPx,
                    Framebuffer::kWidthPx * sizeof(std::uint32_t));
    }
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  lastPresent_ = std::chrono::steady_clock::now();
  ++presentCount_;
}

}  // namespace ky
