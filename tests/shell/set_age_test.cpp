// SPDX-License-Identifier: GPL-3.0-or-later
// The age of the element set in force on the main and tracking screens: in
// days under the satellite panel, in the warning colour once the set is older
// than two weeks, in a place nothing else uses, and not for the sun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/dispatcher.h"
#include "shell/main_cycle.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"
#include "support/until_keys_end.h"
#include "text/main_panels.h"

namespace ky {
namespace {

// The age panel's pixels: columns 511..623, rows 157..192.
constexpr int kLeft = 511, kRight = 623, kTop = 157, kBottom = 192;

bool inAgePanel(int column, int row) { return column >= kLeft && column <= kRight && row >= kTop && row <= kBottom; }

// The clock's panel further down the column, drawn with every main screen.
bool inClockPanel(int column, int row) { return column >= kLeft && column <= kRight && row >= 269 && row <= 336; }

// The cells of the orbit model's name, drawn once the set is loaded too.
bool inModelLabel(int column, int row) {
  return row / 16 + 1 == kModelLabelRow && column / 8 + 1 >= kModelLabelColumn &&
         column / 8 + 1 < kModelLabelColumn + 14;
}

struct SetAgeScreen : ::testing::Test {
  Headless h;
  Program program{h.platform()};

  explicit SetAgeScreen(const std::string& satellite = "KYSAT-1") { program.settings = trackingStation(satellite); }
  // The main screen, left waiting for a key.
  void showMainScreen() { EXPECT_FALSE(untilKeysEnd([&] { return enterMainScreen(program); }).has_value()); }
  std::string days() const { return textAt(h.screen, kSetAgeRow + 1, kSetAgeColumn, 11); }
  int daysColour() const { return h.screen.cellAt(kSetAgeRow + 1, kSetAgeColumn + 3).colour; }
};

struct AgeCase {
  ClockReading clock;  // the fixture's epoch is 2026-06-21 10:00
  const char* days;
  int colour;
};

TEST_F(SetAgeScreen, MainScreenShowsTheAgeInTheWarningColourOnceOlderThanTwoWeeks) {
  const AgeCase cases[] = {
      {{2026, 6, 21, 10, 0, 0}, "   0.0 days", 8},  // never "-0.0"
      {{2026, 6, 21, 7, 0, 0}, "  -0.1 days", 8},   // a set from the future: the clock is wrong
      {{2026, 6, 22, 22, 0, 0}, "   1.5 days", 8},
      {{2026, 7, 5, 10, 0, 0}, "  14.0 days", 8},  // two weeks exactly
      {{2026, 7, 5, 12, 24, 0}, "  14.1 days", kOldSetColour},
      {{2035, 5, 25, 10, 0, 0}, "3260.0 days", kOldSetColour},
  };
  for (const AgeCase& c : cases) {
    SCOPED_TRACE(c.days);
    h.clock.set(c.clock);
    showMainScreen();
    EXPECT_EQ(textAt(h.screen, kSetAgeRow, kSetAgeColumn, 8), "Set age:");
    EXPECT_EQ(h.screen.cellAt(kSetAgeRow, kSetAgeColumn).colour, 8);
    EXPECT_EQ(days(), c.days);
    EXPECT_EQ(daysColour(), c.colour);
  }
}

// What the main screen draws without the age, and what it shows with it:
// they differ only inside the age panel, where nothing else was (and in the
// model's name over the time, which is drawn with the set too and stands on
// the centre panel's empty inside). The clock's panel lower down is drawn
// with every main screen; its own test looks at its place.
TEST_F(SetAgeScreen, CoversNothingOfTheMainScreenAndIsNotShownForTheSun) {
  for (const char* satellite : {"KYSAT-1", "SUN"}) {
    SCOPED_TRACE(satellite);
    program.settings.satelliteName = satellite;
    h.clock.set({2026, 7, 30, 10, 0, 0});
    Framebuffer bare;
    Program drawing{Platform{bare, h.host, h.clock, h.port}};
    drawing.settings = program.settings;
    bare.setPalette(0, 50, 50, 45);
    drawMainScreen(drawing);
    showMainScreen();
    int differing = 0;
    for (int row = 0; row < Framebuffer::kHeightPx; ++row)
      for (int column = 0; column < Framebuffer::kWidthPx; ++column) {
        if (inAgePanel(column, row)) {
          EXPECT_EQ(bare.pixelAt(column, row), 7) << column << "," << row << ": the place is not free";
        }
        if (inClockPanel(column, row)) continue;
        if (inModelLabel(column, row)) {
          EXPECT_EQ(bare.pixelAt(column, row), 0) << column << "," << row << ": the label's place is not free";
          continue;
        }
        if (bare.pixelAt(column, row) != h.screen.pixelAt(column, row)) {
          ++differing;
          EXPECT_TRUE(inAgePanel(column, row)) << column << "," << row;
        }
      }
    EXPECT_EQ(differing > 0, std::string(satellite) != "SUN");
  }
}

// Tracking keeps the days up to date: past the two weeks they turn to the
// warning colour, though the text reads 14.0 on both sides.
TEST_F(SetAgeScreen, TrackingShowsTheAgeAndWarnsOnceItPassesTwoWeeks) {
  h.clock.set({2026, 7, 5, 9, 59, 0});
  h.host.pushKey(extendedKey(scan::F5));
  ASSERT_EQ(runScreen(program, Screen::Main), Screen::Tracking);
  std::vector<std::pair<std::string, int>> seen;
  int polls = 0;
  h.host.onPoll = [&] {
    seen.emplace_back(days(), daysColour());
    if (++polls == 3) h.clock.advanceSeconds(120);
    if (polls == 6) h.host.pushKey(KeyCode(1, kEsc));
  };
  EXPECT_EQ(runScreen(program, Screen::Tracking), Screen::Main);
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.front(), (std::pair<std::string, int>{"  14.0 days", 8}));
  EXPECT_EQ(seen.back(), (std::pair<std::string, int>{"  14.0 days", kOldSetColour}));
}

// Nothing of the tracking screen lies where the age is shown.
TEST_F(SetAgeScreen, TrackingDrawsNothingInTheAgePanel) {
  program.settings.satelliteName = "SUN";
  h.clock.set({2026, 6, 21, 10, 10, 0});
  h.host.pushKey(extendedKey(scan::F5));
  ASSERT_EQ(runScreen(program, Screen::Main), Screen::Tracking);
  int polls = 0;
  h.host.onPoll = [&] {
    if (++polls == 5) h.host.pushKey(KeyCode(1, kEsc));
  };
  EXPECT_EQ(runScreen(program, Screen::Tracking), Screen::Main);
  for (int row = kTop; row <= kBottom; ++row)
    for (int column = kLeft; column <= kRight; ++column)
      EXPECT_EQ(h.screen.pixelAt(column, row), 7) << column << "," << row;
}

}  // namespace
}  // namespace ky
