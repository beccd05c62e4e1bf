// SPDX-License-Identifier: GPL-3.0-or-later
// The pass tones on the pages other than the main screen and tracking: an
// operator waiting on F2, F3, F4, F6 or a help page hears them at the same
// seconds as on the main screen, and the page wakes for them alone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/clock_text.h"
#include "platform/headless.h"
#include "shell/dispatcher.h"
#include "shell/main_cycle.h"
#include "shell/page_tones.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"

namespace ky {
namespace {

using std::chrono::milliseconds;
using Heard = std::vector<std::pair<Tone, std::string>>;

// The tones of KYSAT-1's pass as the main screen sounds them, second by
// second (pass_glance_main_test.cpp).
const Heard kTonesOfThePass{{Tone::BeforeAos, "10:03:27"}, {Tone::Aos, "10:04:28"}, {Tone::Los, "10:14:23"}};

bool before(const ClockReading& a, const ClockReading& b) {
  return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second, a.millisecond) <
         std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second, b.millisecond);
}

// A keyboard no one types on until `end`: each wait for a key lets the
// time asked pass on the clock, and at `end` Esc comes. Keys pushed before
// are taken first.
class TimePassingHost : public EventHost {
 public:
  TimePassingHost(FakeClock& clock, ClockReading end) : clock_(clock), end_(end) {}
  void push(KeyCode key) { keys_.push_back(std::move(key)); }
  const std::vector<milliseconds>& waits() const { return waits_; }

  KeyCode pollKey() override { return take(); }
  KeyCode waitKey() override {
    if (keys_.empty()) clock_.set(end_);  // a wait without end lasts until the key
    return waitKeyFor(milliseconds(0));
  }
  KeyCode waitKeyFor(milliseconds timeout) override {
    if (!keys_.empty()) return take();
    if (!before(clock_.now(), end_)) return KeyCode{kEsc};
    waits_.push_back(timeout);
    // The page is left at `end`, however long it meant to wait.
    clock_.advanceMillis(timeout.count());
    if (!before(clock_.now(), end_)) clock_.set(end_);
    return {};
  }
  void discardKeys() override { keys_.clear(); }
  bool quitRequested() const override { return false; }
  void idle(std::chrono::microseconds duration) override {
    clock_.advanceMillis(std::chrono::duration_cast<milliseconds>(duration).count());
  }
  void present() override {}

 private:
  KeyCode take() {
    if (keys_.empty()) return {};
    KeyCode key = keys_.front();
    keys_.erase(keys_.begin());
    return key;
  }
  FakeClock& clock_;
  ClockReading end_;
  std::vector<KeyCode> keys_;
  std::vector<milliseconds> waits_;
};

struct PageTonesTest : ::testing::Test {
  Headless h;
  TimePassingHost keyboard{h.clock, {2026, 6, 21, 10, 16, 0}};
  Program program{Platform{h.screen, keyboard, h.clock, h.port, h.tones}};

  PageTonesTest() {
    program.settings = trackingStation();
    h.clock.set({2026, 6, 21, 10, 3, 0});
  }

  Heard heard() const {
    Heard all;
    for (const RecordingTones::Played& p : h.tones.played()) all.emplace_back(p.tone, timeText(p.at));
    return all;
  }
};

struct PageCase {
  const char* name;
  Screen screen;
  KeyCode key;  // the main screen's key for it
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class TonesOnAPage : public PageTonesTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(TonesOnAPage, SoundAtTheirSecondsAndThePageWakesOnlyForThem) {
  const PageCase& c = GetParam();
  // From the main screen at 10:03:00 to the page, open until 10:16.
  keyboard.push(c.key);
  ASSERT_EQ(enterMainScreen(program), c.screen);
  EXPECT_EQ(runScreen(program, c.screen), Screen::Main);
  EXPECT_EQ(heard(), kTonesOfThePass);
  // A minute before AOS, AOS, LOS, then the next pass looked for: four
  // wakes in thirteen minutes, beside the page's own (F2 moves its list on
  // minute by minute).
  EXPECT_LE(keyboard.waits().size(), c.screen == Screen::Schedule ? 4u + 14u : 4u);
}

INSTANTIATE_TEST_SUITE_P(
    EachPage, TonesOnAPage,
    ::testing::Values(PageCase{"Schedule", Screen::Schedule, extendedKey(scan::F2)},
                      PageCase{"Equipment", Screen::Equipment, extendedKey(scan::F3)},
                      PageCase{"DataSettings", Screen::DataSettings, extendedKey(scan::F4)},
                      PageCase{"PassSearch", Screen::PassSearch, extendedKey(scan::F6)}),
    [](const ::testing::TestParamInfo<PageCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(PageTonesTest, TheyAlsoSoundOnTheHelpPages) {
  keyboard.push(extendedKey(scan::F1));
  EXPECT_EQ(enterMainScreen(program), Screen::Main);
  EXPECT_EQ(heard(), kTonesOfThePass);
  EXPECT_LE(keyboard.waits().size(), 4u);
}

// Switched off (F3 "a"), the pages neither sound nor wake for them: they
// wait for a key as they always did.
TEST_F(PageTonesTest, OffTheyNeitherSoundNorWakeAPage) {
  program.settings.aosTones = 0;
  keyboard.push(extendedKey(scan::F3));
  ASSERT_EQ(enterMainScreen(program), Screen::Equipment);
  EXPECT_EQ(runScreen(program, Screen::Equipment), Screen::Main);
  EXPECT_TRUE(keyboard.waits().empty());
  EXPECT_TRUE(h.tones.played().empty());
}

// The watch is the page's: after the page the host waits as it was given.
TEST_F(PageTonesTest, TheWatchEndsWithThePage) {
  keyboard.push(extendedKey(scan::F3));
  ASSERT_EQ(enterMainScreen(program), Screen::Equipment);
  keyboard.push(KeyCode{kEsc});
  EXPECT_EQ(runScreen(program, Screen::Equipment), Screen::Main);
  EXPECT_FALSE(program.keyWaits.watching());
}

}  // namespace
}  // namespace ky
