// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ppdev_port.h"
#include "platform/sdl/window_system.h"
#include "platform/sdl/x11_errors.h"

namespace ky {

namespace {

constexpr int kWaitSliceMs = 100;  // how often a blocked key wait looks at the signal flag
constexpr std::chrono::microseconds kIdleSlice{100'000};  // the longest sleep of an idle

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

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// SDL video on the driver the user named in SDL_VIDEODRIVER, or else on the
// first window system that opens (window_system.h).
void startVideo() {
  if (!environmentValue("SDL_VIDEODRIVER").empty()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    return;
  }
  const WindowSystemEnvironment env{environmentValue("DISPLAY"), environmentValue("WAYLAND_DISPLAY"),
                                    environmentValue("XDG_RUNTIME_DIR")};
  std::vector<std::string> sdlDrivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (const char* name = SDL_GetVideoDriver(i)) sdlDrivers.emplace_back(name);
  const WindowDriverPlan plan = windowDriverPlan(sdlDrivers, env);
  std::vector<std::string> failures;
  for (const std::string& driver : plan.drivers) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
    failures.push_back(driverFailure(driver, env));
  }
  throw NoDisplay(noDisplayReason(plan, failures));
}

}  // namespace

SdlHost::SdlHost(Framebuffer& screen) : screen_(screen) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  dropSendEventsToGoneWindows();
  startVideo();
  try {
    picture_ = std::make_unique<WindowPicture>();
  } catch (...) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw;
  }
  SDL_StartTextInput();
  signalledQuit = 0;
  setQuitSignalHandler(onQuitSignal);
  present();
}

SdlHost::~SdlHost() {
  setQuitSignalHandler(SIG_DFL);
  SDL_StopTextInput();
  picture_.reset();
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
  SDL_SetWindowFullscreen(window(), isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  presentWhole();
}

bool SdlHost::isFullscreen() const {
  return (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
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
        presentWhole();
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
  lastPresent_ = now;
  if (showChanges()) ++presentCount_;
}

KeyCode SdlHost::pollKey() {
  pumpEvents();
  throwIfQuit();
  presentIfDue();
  return takeKey();
}

void SdlHost::waitForKeys(std::chrono::steady_clock::time_point deadline, long long sliceMs, bool throwsQuit) {
  while (keys_.empty()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int(std::min<long long>(left.count(), sliceMs)))) {
      handleEvent(event);
      pumpEvents();
    } else if (signalledQuit) {
      quit_ = true;
    }
    if (throwsQuit) throwIfQuit();
    else if (quit_) return;
  }
}

KeyCode SdlHost::waitKey() {
  pumpEvents();
  throwIfQuit();
  present();
  waitForKeys(std::chrono::steady_clock::time_point::max(), kWaitSliceMs, true);
  return takeKey();
}

KeyCode SdlHost::waitKeyFor(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  pumpEvents();
  throwIfQuit();
  present();
  waitForKeys(deadline, kWaitSliceMs, true);
  return takeKey();
}

void SdlHost::discardKeys() {
  pumpEvents();
  keys_.clear();
}

// One pump and, when due, one frame per slice of the wait. A tracking pass
// draws and then idles, so the frame it drew is shown at the wait's start;
// slices of up to a tenth of a second keep the window answering (an exposed
// window drawn again) without waking more often than the loop itself.
void SdlHost::idle(std::chrono::microseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  for (;;) {
    pumpEvents();
    presentIfDue();
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return;
    sleepAtLeast(std::min(std::chrono::ceil<std::chrono::microseconds>(left), kIdleSlice));
    if (std::chrono::steady_clock::now() >= deadline) return;
  }
}

// Slices of half a second: the quit signals' flag is looked at that often
// (the wait does not end for a signal), and the tracking loop waiting up to
// a second wakes no more often than its passes.
void SdlHost::idleUntilKey(std::chrono::microseconds duration) {
  constexpr long long kKeyIdleSliceMs = 500;
  const auto deadline = std::chrono::steady_clock::now() + duration;
  pumpEvents();
  present();
  waitForKeys(deadline, kKeyIdleSliceMs, false);
}

void SdlHost::presentWhole() {
  wholeFrameDue_ = true;
  present();
}

void SdlHost::present() {
  showChanges();
  lastPresent_ = std::chrono::steady_clock::now();
  ++presentCount_;
}

bool SdlHost::showChanges() {
  const std::array<std::uint32_t, 16> palette = screen_.paletteRgb();
  const bool whole = wholeFrameDue_ || palette != shownPalette_;
  // Only the bands drawn since the last look are compared.
  const std::uint32_t drawn = screen_.takeDrawnBands();
  if (!whole && drawn == 0) return false;
  const std::vector<PixelRect> changed =
      whole ? std::vector<PixelRect>{} : changedRects(shownPixels_, screen_.pixels(), drawn);
  if (!whole && changed.empty()) return false;
  picture_->show(screen_, changed, whole);
  if (whole)
    shownPixels_ = screen_.pixels();
  else
    copyRects(screen_.pixels(), changed, shownPixels_);
  shownPalette_ = palette;
  wholeFrameDue_ = false;
  return true;
}

}  // namespace ky
