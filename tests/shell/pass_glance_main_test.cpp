// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen's clock and countdown: they tick second by second while
// the screen waits for a key, show the pass finder's AOS and LOS, sound the
// pass's tones, and stand in a place of the right column nothing else uses;
// the header's own time field stays empty there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/unix_seconds.h"
#include "platform/clock_text.h"
#include "platform/headless.h"
#include "shell/main_cycle.h"
#include "shell/page_parts.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"
#include "support/until_keys_end.h"
#include "tracking/pass_glance.h"

namespace ky {
namespace {

// The glance panel's pixels: columns 511..623, rows 269..336.
bool inGlancePanel(int column, int row) { return column >= 511 && column <= 623 && row >= 269 && row <= 336; }

struct MainGlance : ::testing::Test {
  Headless h;
  Program program{h.platform()};
  struct Seen {
    std::string clock, label, figure;
  };
  std::vector<Seen> seen;

  MainGlance() { program.settings = trackingStation(); }

  // The main screen from `start`, the clock a second on at every wait,
  // until `waits` waits have passed; then F7.
  void waitOnTheMainScreen(const ClockReading& start, int waits) {
    h.clock.set(start);
    int count = 0;
    h.host.onPoll = [&, waits] {
      if (!showsMainScreen(h.screen)) return;
      seen.push_back({textAt(h.screen, kGlanceRow + 1, kGlanceColumn, 12),
                      textAt(h.screen, kGlanceRow + 2, kGlanceColumn, 12),
                      textAt(h.screen, kGlanceRow + 3, kGlanceColumn, 12)});
      if (++count == waits) {
        h.host.pushKey(extendedKey(scan::F7));
      } else {
        h.clock.advanceSeconds(1);
      }
    };
    ASSERT_EQ(enterMainScreen(program), Screen::Exit);
  }

  FoundPass finderPass(UtcInstant from) const {
    PassSearchSpan span;
    fitScanToSatellite(span, program.satellite->elements, program.satellite->ephemeris.model());
    span.from = from;
    span.to = plusMillis(from, kMillisPerDay);
    span.maxPasses = 1;
    return findPasses(lookAtOf(program.satellite->ephemeris), span).at(0);
  }
};

TEST_F(MainGlance, TheClockAndTheCountdownTickWhileTheScreenWaits) {
  const ClockReading start{2026, 6, 21, 10, 4, 20, 250};
  waitOnTheMainScreen(start, 15);
  ASSERT_EQ(seen.size(), 15u);
  const FoundPass pass = finderPass(instantOfUnixSeconds(unixSecondsOf(start)));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const UtcInstant now = instantOfUnixSeconds(unixSecondsOf(start) + std::int64_t(i));
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].clock, "    " + timeText(clockReadingOf(wholeUnixSecondOf(now))));
    const bool before = now < pass.aos.at;
    EXPECT_EQ(seen[i].label, before ? "AOS in:     " : "LOS in:     ");
    const UtcInstant to = before ? pass.aos.at : pass.los.at;
    EXPECT_EQ(seen[i].figure, "    " + countdownFigure((to.unixMillis - now.unixMillis) / 1000));
  }
  EXPECT_EQ(seen.front().label, "AOS in:     ");
  EXPECT_EQ(seen.back().label, "LOS in:     ");  // AOS is at 10:04:27
  // Each wait ends a little after the clock's next second.
  ASSERT_FALSE(h.host.keyWaits().empty());
  EXPECT_EQ(h.host.keyWaits().front(), std::chrono::milliseconds(755));
  // The header's time of day is tracking's: not shown on the main screen.
  EXPECT_EQ(textAt(h.screen, 3, 48, 13), "UTC:         ");
}

TEST_F(MainGlance, TheTonesOfAPassSoundWhileTheMainScreenWaits) {
  waitOnTheMainScreen({2026, 6, 21, 10, 3, 0}, 12 * 60);
  std::vector<std::pair<Tone, std::string>> heard;
  for (const RecordingTones::Played& p : h.tones.played()) heard.emplace_back(p.tone, timeText(p.at));
  EXPECT_EQ(heard, (std::vector<std::pair<Tone, std::string>>{
                       {Tone::BeforeAos, "10:03:27"}, {Tone::Aos, "10:04:28"}, {Tone::Los, "10:14:23"}}));
}

TEST_F(MainGlance, ANewStationIsCountedDownAfreshAtTheNextMainScreen) {
  waitOnTheMainScreen({2026, 6, 21, 9, 0, 0}, 1);
  const std::string here = seen.back().figure;
  program.settings.latitudeDeg = 20;
  program.settings.longitudeDeg = -40;
  waitOnTheMainScreen({2026, 6, 21, 9, 0, 0}, 1);
  const FoundPass pass = finderPass(instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 9, 0, 0})));
  EXPECT_NE(seen.back().figure, here);
  EXPECT_EQ(seen.back().figure,
            "    " + countdownFigure((pass.aos.at.unixMillis -
                                      instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 9, 0, 0})).unixMillis) /
                                     1000));
}

// What the main screen draws without the panel, and with it: the panel's
// place is the bare background, and the panel changes nothing outside it
// (the set's age and the model's name, drawn with the set, aside).
TEST_F(MainGlance, ThePanelStandsWhereNothingElseIs) {
  h.clock.set({2026, 6, 21, 9, 0, 0});
  Framebuffer bare;
  Program drawing{Platform{bare, h.host, h.clock, h.port}};
  drawing.settings = program.settings;
  bare.setPalette(0, 50, 50, 45);
  drawMainScreen(drawing);
  EXPECT_THROW(enterMainScreen(program), HeadlessScriptEnded);
  int inside = 0;
  for (int row = 0; row < Framebuffer::kHeightPx; ++row)
    for (int column = 0; column < Framebuffer::kWidthPx; ++column) {
      if (inGlancePanel(column, row)) {
        EXPECT_EQ(bare.pixelAt(column, row), 7) << column << "," << row;
        inside += h.screen.pixelAt(column, row) != 7;
        continue;
      }
      const bool ageOrModel = (column >= 511 && row >= 157 && row <= 192) || (row / 16 == 1 && column / 8 >= 47);
      if (!ageOrModel) {
        EXPECT_EQ(bare.pixelAt(column, row), h.screen.pixelAt(column, row)) << column << "," << row;
      }
    }
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(textAt(h.screen, kGlanceRow, kGlanceColumn, 12), "Clock UTC:  ");
}

// The next-pass search steps in simulated time: the panel's clock and
// countdown are blanked there rather than left standing.
TEST_F(MainGlance, TheSearchBlanksTheClockAndTheCountdown) {
  h.clock.set({2026, 6, 21, 10, 0, 0});
  h.host.pushKey(extendedKey(scan::F6));
  ASSERT_EQ(enterMainScreen(program), Screen::PassSearch);
  ASSERT_EQ(textAt(h.screen, kGlanceRow + 2, kGlanceColumn, 7), "AOS in:");
  EXPECT_FALSE(untilKeysEnd([&] { return runPassSearch(passSearchParts(program)); }).has_value());
  EXPECT_TRUE(showsText(h.screen, "Predict calculations made"));
  EXPECT_EQ(textAt(h.screen, kGlanceRow, kGlanceColumn, 12), "Clock UTC:  ");
  for (int row = kGlanceRow + 1; row <= kGlanceRow + 3; ++row)
    EXPECT_EQ(textAt(h.screen, row, kGlanceColumn, 12), std::string(12, ' ')) << row;
}

}  // namespace
}  // namespace ky
