// SPDX-License-Identifier: GPL-3.0-or-later
// Keys through real SDL events, under SDL's dummy video driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_keys.h"

namespace ky {
namespace {

// Feeds made-up SDL events to an SdlHost under the dummy video driver and checks the keys it
// returns, its quit handling and the frames it shows. The helpers put events into SDL's own queue,
// and the host takes them from there when it is called, so effects such as a fullscreen toggle
// show only after a poll. Special keys come from key-down events and characters from text events,
// which a test must push separately. Each test has its own screen and host.
class SdlWindow : public ::testing::Test {
 protected:
  // Must be set before the first SdlHost is made, because SDL picks its driver when video starts.
  // The 1 replaces a value already in the environment.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void SetUp() override { host = std::make_unique<SdlHost>(screen); }
  void TearDown() override { host.reset(); }

  // Num Lock counts as on unless a test passes other modifiers, which matters for the keypad.
  static void pushKeyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NUM) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
    // SDL_PushEvent copies the event, so the same variable can be reused for the release.
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
  }
  static void pushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text stays terminated.
    // Longer text is cut.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }
  std::vector<KeyCode> drain() {
    std::vector<KeyCode> codes;
    // An empty code means that no key is waiting, which ends the loop.
    for (KeyCode code = host->pollKey(); !code.empty(); code = host->pollKey()) codes.push_back(code);
    return codes;
  }

  // The host is built over this screen, so the screen must outlive it.
  Framebuffer screen;
  std::unique_ptr<SdlHost> host;
};

TEST_F(SdlWindow, SpecialKeysGiveTheirCodes) {
  struct Case {
    SDL_Keycode key;
    KeyCode code;
  } cases[] = {
      {SDLK_F1, extendedKey(59)},      {SDLK_F2, extendedKey(60)},       {SDLK_F3, extendedKey(61)},
      {SDLK_F4, extendedKey(62)},      {SDLK_F5, extendedKey(63)},       {SDLK_F6, extendedKey(64)},
      {SDLK_F7, extendedKey(65)},      {SDLK_F10, extendedKey(68)},      {SDLK_F12, extendedKey(char(134))},
      {SDLK_UP, extendedKey(72)},      {SDLK_DOWN, extendedKey(80)},     {SDLK_LEFT, extendedKey(75)},
      {SDLK_RIGHT, extendedKey(77)},   {SDLK_PAGEDOWN, extendedKey(81)}, {SDLK_PAGEUP, extendedKey(73)},
      {SDLK_HOME, extendedKey(71)},    {SDLK_END, extendedKey(79)},      {SDLK_INSERT, extendedKey(82)},
      {SDLK_DELETE, extendedKey(83)},  {SDLK_ESCAPE, KeyCode(1, 27)},    {SDLK_RETURN, KeyCode(1, 13)},
      {SDLK_KP_ENTER, KeyCode(1, 13)}, {SDLK_BACKSPACE, KeyCode(1, 8)},  {SDLK_TAB, KeyCode(1, 9)},
  };
  for (const Case& c : cases) {
    // No text is pushed, so the code must come from the key press. Expecting exactly one code also
    // shows that the release adds none.
    pushKeyDown(c.key);
    EXPECT_EQ(drain(), std::vector<KeyCode>{c.code}) << SDL_GetKeyName(c.key);
  }
}

TEST_F(SdlWindow, OrdinaryKeysComeFromTheirTextOnly) {
  // Each press is followed by its text. If the press gave a code as well, "A" would appear twice.
  pushKeyDown(SDLK_a, KMOD_LSHIFT | KMOD_NUM);
  pushText("A");
  pushKeyDown(SDLK_SEMICOLON);
  pushText(";");
  pushKeyDown(SDLK_1);
  pushText("1");
  pushText("\xc3\xa4");          // one key of two bytes
  pushText("\xc3\x96\xe2\x82\xac" "x");  // three characters at once: one key each
  pushText("\x01\xff" "y");      // a control code and a byte of no character: dropped
  EXPECT_EQ(drain(), (std::vector<KeyCode>{"A", ";", "1", "\xc3\xa4", "\xc3\x96", "\xe2\x82\xac", "x", "y"}));
}

TEST_F(SdlWindow, KeypadNavigatesWithNumLockOff) {
  pushKeyDown(SDLK_KP_8, 0);
  pushKeyDown(SDLK_KP_3, 0);
  pushKeyDown(SDLK_KP_8, KMOD_NUM);  // with Num Lock it types "8" through text input
  EXPECT_EQ(drain(), (std::vector<KeyCode>{extendedKey(scan::Up), extendedKey(scan::PgDn)}));
}

TEST_F(SdlWindow, F11AndAltEnterToggleFullscreenAndReachNoOne) {
  ASSERT_FALSE(host->isFullscreen());
  // The toggle happens while drain polls, so isFullscreen is read only afterwards.
  pushKeyDown(SDLK_F11);
  EXPECT_TRUE(drain().empty());
  EXPECT_TRUE(host->isFullscreen());
  // Without Alt this key would give code 13. Here it must only leave full screen.
  pushKeyDown(SDLK_RETURN, KMOD_LALT | KMOD_NUM);
  EXPECT_TRUE(drain().empty());
  EXPECT_FALSE(host->isFullscreen());
}

TEST_F(SdlWindow, FullQueueDropsTheNewestKeys) {
  // The last 6 of the 70 texts are "y". The first poll must take in all the events before handing
  // out a key, or reading would make room for a "y".
  for (int i = 0; i < 70; ++i) pushText(i < 64 ? "x" : "y");
  const std::vector<KeyCode> codes = drain();
  EXPECT_EQ(codes.size(), EventHost::kKeyQueueCapacity);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "y"), 0);
}

TEST_F(SdlWindow, DiscardDropsWaitingKeys) {
  // No poll has run yet, so the text is still in SDL's queue: discardKeys has to clear that too,
  // not just keys already taken in.
  pushText("abc");
  host->discardKeys();
  EXPECT_TRUE(drain().empty());
}

TEST_F(SdlWindow, CloseButtonRaisesQuitForPollAndWaitButNotIdle) {
  // Queued ahead of the quit event, yet the poll throws instead of returning it.
  pushText("k");
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
  EXPECT_THROW(host->pollKey(), QuitRequested);
  EXPECT_TRUE(host->quitRequested());
  EXPECT_THROW(host->waitKey(), QuitRequested);
  EXPECT_NO_THROW(host->idle(std::chrono::milliseconds(1)));
}

TEST_F(SdlWindow, TerminationSignalRaisesQuitWhileWaiting) {
  // raise returns after the handler has run, so the flag is set before waitKey starts. Without the
  // host's handler the signal would end the test program.
  std::raise(SIGTERM);  // the handler only sets a flag
  EXPECT_THROW(host->waitKey(), QuitRequested);
}

TEST_F(SdlWindow, WaitingShowsTheFrameFirstAndIdlingKeepsShowingIt) {
  pushText("w");
  // Counts are compared with a starting value, since the host may have shown frames already.
  const int before = host->presentCount();
  EXPECT_EQ(host->waitKey(), "w");
  EXPECT_GT(host->presentCount(), before);

  // An unchanged screen is not drawn again while idling; a changed one is.
  const int beforeIdle = host->presentCount();
  const auto start = std::chrono::steady_clock::now();
  host->idle(std::chrono::milliseconds(60));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  EXPECT_EQ(host->presentCount(), beforeIdle);
  // One changed pixel gives exactly one new frame, however often idle looks during the 40 ms.
  screen.setPixel(3, 3, 14);
  host->idle(std::chrono::milliseconds(40));
  EXPECT_EQ(host->presentCount(), beforeIdle + 1);
  // No pixel changes here: a new palette entry alone must also cause a frame.
  screen.setPalette(14, 1, 2, 3);
  host->idle(std::chrono::milliseconds(40));
  EXPECT_EQ(host->presentCount(), beforeIdle + 2);
}

TEST_F(SdlWindow, FrameIsShownThroughThePaletteScaledByWholePixels) {
  // Twice 640 by 480, so each screen pixel covers 2 by 2 window pixels: pixel 0 fills x 0 and 1,
  // pixel 1 starts at x 2 and pixel 2 at x 4.
  SDL_SetWindowSize(host->window(), 1280, 960);
  // Lets the host take in the new window size before it draws.
  host->pollKey();
  screen.setPixel(0, 0, 4);  // VGA red before any world window: plain pixels
  screen.setPixel(1, 0, 1);
  host->present();
  WindowPicture::Shown shown = host->picture().readBack();
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
    EXPECT_EQ(shown.at(x, y), 0xAA0000u) << x << "," << y;
  EXPECT_EQ(shown.at(2, 0), 0x0000AAu);
  EXPECT_EQ(shown.at(4, 0), 0x000000u);

  // Palette parts run from 0 to 63, so 63, 63, 0 is shown as 0xFFFF00.
  screen.setPalette(4, 63, 63, 0);  // a palette change recolours what is shown
  host->present();
  EXPECT_EQ(host->picture().readBack().at(1, 1), 0xFFFF00u);
}

TEST(SdlKeyMapping, OrdinaryKeysAreLeftToTextInput) {
  // Keypad 5 belongs here because Num Lock is on. Ignore means the press gives no code and the
  // character is left to its text event.
  for (SDL_Keycode key : {SDLK_a, SDLK_SEMICOLON, SDLK_0, SDLK_SPACE, SDLK_KP_5})
    EXPECT_EQ(mapSdlKey(key, KMOD_NUM).action, KeyAction::Ignore) << SDL_GetKeyName(key);
}

}  // namespace
}  // namespace ky
