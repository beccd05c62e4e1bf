// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/polar_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "tracking/doppler_meter.h"
#include "tracking/vector_font.h"

namespace ky {
namespace {

// Plot centre (0, 0) of plotWindow on the screen.
constexpr int kCentreColumn = 323, kCentreRow = 183;

// The columns and rows that hold `colour`.
struct Ink {
  std::set<int> columns, rows;
  int count = 0;
};
Ink inkOf(const Framebuffer& screen, int colour) {
  Ink ink;
  for (int row = 0; row < Framebuffer::kHeightPx; ++row)
    for (int column = 0; column < Framebuffer::kWidthPx; ++column)
      if (screen.pixelAt(column, row) == colour) {
        ink.columns.insert(column);
        ink.rows.insert(row);
        ++ink.count;
      }
  return ink;
}

// A vector number anchored at pixel (200, 300); the anchor pixel is plotted
// in colour 2 so that colour 8 is the font's own ink.
class VectorNumber : public ::testing::Test {
 protected:
  static constexpr int kColumn = 200, kRow = 300;
  void draw(float value, std::int16_t withSign) {
    screen.setWorldWindow(1, 1, 640, 480);
    screen.setTextColour(2);
    screen.setPixel(kColumn + 1, 480 - kRow, 2);
    drawVectorNumber(screen, value, withSign);
  }
  bool ink(int dc, int dr) const { return screen.pixelAt(kColumn + dc, kRow + dr) == 8; }
  Framebuffer screen;
};

TEST_F(VectorNumber, ZeroIsOneDigitWithoutSign) {
  draw(0, 1);
  const Ink ink8 = inkOf(screen, 8);
  EXPECT_EQ(ink8.columns, (std::set<int>{kColumn, kColumn + 1, kColumn + 2, kColumn + 3}));
  EXPECT_EQ(*ink8.rows.begin(), kRow - 6);
  EXPECT_EQ(*ink8.rows.rbegin(), kRow);
  EXPECT_EQ(ink8.count, 18);  // the outline of a 4 x 7 pixel cell
}

TEST_F(VectorNumber, BelowOneDrawsNothing) {
  draw(0.5f, 1);
  EXPECT_EQ(inkOf(screen, 8).count, 0);
}

TEST_F(VectorNumber, MinusFiveHasItsSignOnTheLeftAtHalfHeight) {
  draw(-5, 1);
  // The 5: open at the lower left and the upper right.
  EXPECT_TRUE(ink(0, -6) && ink(3, -6) && ink(0, -4) && ink(3, -2) && ink(0, 0));
  EXPECT_FALSE(ink(0, -1));
  EXPECT_FALSE(ink(3, -5));
  // The minus sign: one row of five pixels, left of the digit.
  for (int dc = -5; dc <= -1; ++dc) EXPECT_TRUE(ink(dc, -3)) << dc;
  const Ink ink8 = inkOf(screen, 8);
  EXPECT_EQ(*ink8.columns.begin(), kColumn - 5);
  for (int dr = -6; dr <= 0; ++dr) EXPECT_TRUE(dr == -3 || !ink(-3, dr)) << dr;
}

TEST_F(VectorNumber, PlusSignHasAnUprightStroke) {
  draw(5, 1);
  for (int dr = -5; dr <= -1; ++dr) EXPECT_TRUE(ink(-3, dr)) << dr;
  EXPECT_TRUE(ink(-5, -3));
  EXPECT_FALSE(ink(-5, -4));
  EXPECT_FALSE(ink(-3, 0));
}

TEST_F(VectorNumber, DigitsGrowLeftward) {
  draw(105, 0);
  const Ink ink8 = inkOf(screen, 8);
  // 5 at the anchor, 0 one cell (6 pixels) left, the 1 a single stroke
  // left of that.
  EXPECT_EQ(ink8.columns, (std::set<int>{kColumn - 10, kColumn - 6, kColumn - 5, kColumn - 4, kColumn - 3,
                                         kColumn, kColumn + 1, kColumn + 2, kColumn + 3}));
  for (int dr = -6; dr <= 0; ++dr) EXPECT_TRUE(ink(-10, dr) && ink(-6, dr) && ink(-3, dr)) << dr;
  EXPECT_FALSE(ink(0, -1));  // the units digit is the 5, not a 1 or a 0
}

// The meter at its anchor (26, 414): pixel column = x - 1, row = 480 - y.
class Meter : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.setWorldWindow(1, 1, 640, 480);
    screen.setTextColour(8);
  }
  int at(int column, int row) const { return screen.pixelAt(column, row); }
  Framebuffer screen;
};

TEST_F(Meter, BoxOutlineAndTicks) {
  drawMeterScale(screen, kMeterAnchorX, kMeterAnchorY, 10);
  // White box 17..134 x 32..66 and the outline 15..136 x 14..68.
  EXPECT_EQ(at(17, 32), 15);
  EXPECT_EQ(at(134, 66), 15);
  EXPECT_EQ(at(16, 50), 0);
  EXPECT_EQ(at(135, 50), 0);
  for (int row : {14, 40, 68}) EXPECT_EQ(at(15, row), 8) << row;
  for (int row : {14, 40, 68}) EXPECT_EQ(at(136, row), 8) << row;
  EXPECT_EQ(at(80, 14), 8);
  EXPECT_EQ(at(80, 68), 8);
  // Ticks rise from row 47: every 10 to row 39, every 5 to 42, every 50 to 35.
  EXPECT_EQ(at(35, 39), 8);
  EXPECT_EQ(at(35, 38), 15);
  EXPECT_EQ(at(30, 42), 8);
  EXPECT_EQ(at(30, 41), 15);
  for (int column : {25, 75, 125}) {
    EXPECT_EQ(at(column, 35), 8) << column;
    EXPECT_EQ(at(column, 34), 15) << column;
  }
  EXPECT_EQ(at(26, 45), 15);
  EXPECT_EQ(at(25, 48), 15);
}

TEST_F(Meter, LabelsShowTheEndsOfTheSpan) {
  drawMeterScale(screen, kMeterAnchorX, kMeterAnchorY, 10);
  // Baseline row 28; anchors at columns 125 (+5), 29 (-5) and 74 (0).
  for (int column = 74; column <= 77; ++column) EXPECT_EQ(at(column, 28), 8) << column;  // 0
  EXPECT_EQ(at(122, 23), 8);  // upright of the plus sign
  EXPECT_EQ(at(25, 25), 8);   // minus sign left of the 5
  EXPECT_EQ(at(28, 23), 0);   // no upright there
}

TEST_F(Meter, SmallSpanGivesThreeUnsignedZeros) {
  drawMeterScale(screen, kMeterAnchorX, kMeterAnchorY, 1);
  for (int column : {29, 74, 125}) EXPECT_EQ(at(column + 3, 25), 8) << column;  // right side of a 0
  for (int column : {120, 121, 122, 123, 124, 24, 25, 26, 27, 28}) EXPECT_EQ(at(column, 25), 0) << column;
}

TEST_F(Meter, NeedleMovesErasesAndHidesOutsideTheScale) {
  drawMeterScale(screen, kMeterAnchorX, kMeterAnchorY, 10);
  auto needleColumns = [&] {
    std::set<int> columns;
    for (int column = 0; column < 640; ++column)
      for (int row = 49; row <= 64; ++row)
        if (at(column, row) == 12) columns.insert(column);
    return columns;
  };
  drawMeterNeedle(screen, kMeterAnchorX, kMeterAnchorY, 0.5f, -1);
  EXPECT_EQ(needleColumns(), std::set<int>{75});
  EXPECT_EQ(inkOf(screen, 12).count, 16);  // rows 49..64
  EXPECT_EQ(at(75, 48), 15);
  EXPECT_EQ(at(75, 65), 15);

  drawMeterNeedle(screen, kMeterAnchorX, kMeterAnchorY, 1, 0.5f);
  EXPECT_EQ(needleColumns(), std::set<int>{125});
  EXPECT_EQ(at(75, 50), 15);

  drawMeterNeedle(screen, kMeterAnchorX, kMeterAnchorY, 1.0001f, 1);
  EXPECT_TRUE(needleColumns().empty());
  EXPECT_EQ(at(125, 50), 15);

  drawMeterNeedle(screen, kMeterAnchorX, kMeterAnchorY, 0.25f, 1.0001f);
  drawMeterNeedle(screen, kMeterAnchorX, kMeterAnchorY, -0.0001f, 0.25f);
  EXPECT_TRUE(needleColumns().empty());

  drawMeterNeedle(screen, kMeterAnchorX, kMeterAnchorY, 0, -0.0001f);
  EXPECT_EQ(needleColumns(), std::set<int>{25});
  const std::vector<std::uint8_t> before = screen.pixels();
  drawMeterNeedle(screen, kMeterAnchorX, kMeterAnchorY, 0, 0);
  EXPECT_EQ(screen.pixels(), before);
}

class PlotFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.fill(4);  // leftovers: the frame must whiten its disc only
    drawPlotFrame(screen);
  }
  int at(int dx, int dy) const { return screen.pixelAt(kCentreColumn + dx, kCentreRow - dy); }
  Framebuffer screen;
};

TEST_F(PlotFrame, DiscHorizonAxesRingsTicksAndDots) {
  EXPECT_EQ(screen.textColour(), 8);
  EXPECT_EQ(at(60, 60), 15);    // inside the disc, nothing drawn there
  EXPECT_EQ(at(90, -90), 4);    // outside the white circle
  EXPECT_EQ(at(-125, 30), 4);
  // Going right along y = 20: white up to the horizon, then white to the outer circle.
  int dx = 1;
  while (at(dx, 20) == 15) ++dx;
  EXPECT_EQ(at(dx, 20), 8);
  EXPECT_NEAR(dx, 115, 1);
  EXPECT_EQ(at(dx + 2, 20), 15);
  EXPECT_EQ(at(dx + 6, 20), 4);
  // Axes in colour 7; the ring dots in colour 8 on the north axis, none on east.
  EXPECT_EQ(at(50, 0), 7);
  EXPECT_EQ(at(0, -50), 7);
  EXPECT_EQ(at(0, 39), 8);
  EXPECT_EQ(at(0, 78), 8);
  EXPECT_EQ(at(0, 40), 7);
  EXPECT_EQ(at(-39, 0), 8);
  EXPECT_EQ(at(39, 0), 7);
  // Compass dot east of the horizon (above and below the tick line).
  EXPECT_EQ(at(118, 1), 8);
  EXPECT_EQ(at(118, -1), 8);
  // Ticks run out to 1.03 x the radius (x = 120.5), just past the white disc.
  EXPECT_EQ(at(121, 0), 8);
  EXPECT_EQ(at(122, 0), 4);
  // "90" over the centre: its 0 at the anchor, baseline one row above the axis.
  EXPECT_EQ(at(1, 2), 8);
  EXPECT_EQ(at(4, 8), 8);
  EXPECT_EQ(at(-5, 8), 8);  // the 9 one cell to the left
}

TEST_F(PlotFrame, RedrawWhitensOldPointersAndPoints) {
  const std::vector<std::uint8_t> empty = screen.pixels();
  for (float azimuthDeg : {0.f, 45.f, 200.f, 300.f}) {
    const PlotPoint p = plotPoint(azimuthDeg, 20);
    drawPointer(screen, p.x, p.y, azimuthDeg > 100 ? -20.f : 20.f);
  }
  screen.setPixel(-20, -20, 12);
  screen.circle(30, -60, 3, 2);
  drawPlotFrame(screen);
  EXPECT_EQ(screen.pixels(), empty);
}

TEST_F(PlotFrame, CompassLettersAndNumberCaptions) {
  EXPECT_EQ(screen.cellAt(4, 41).character, 'N');
  EXPECT_EQ(screen.cellAt(20, 41).character, 'S');
  EXPECT_EQ(screen.cellAt(12, 58).character, 'E');
  EXPECT_EQ(screen.cellAt(12, 24).character, 'W');
  EXPECT_EQ(screen.rowText(24).substr(22, 38), "AZ     EL     Range       RR          ");
  EXPECT_EQ(screen.cellAt(25, 27).character, 248);
  EXPECT_EQ(screen.cellAt(25, 34).character, 248);
  EXPECT_EQ(screen.rowText(25).substr(42, 2), "km");
  EXPECT_EQ(screen.rowText(25).substr(51, 4), "km/s");
  EXPECT_EQ(screen.cellAt(4, 41).colour, 8);
}

TEST_F(PlotFrame, PointerColoursAndPattern) {
  drawPointer(screen, 40, 50, 10);
  EXPECT_EQ(at(20, 25), 4);
  EXPECT_EQ(at(42, 50), 4);  // ring of radius 2
  EXPECT_EQ(at(41, 50), 15);  // inner ring of radius 1 in white
  EXPECT_EQ(at(40, 50), 4);

  drawPointer(screen, -100, -100, -5);
  int on = 0, off = 0;
  for (int d = 10; d < 90; ++d) (at(-d, -d) == 1 ? on : off) += 1;
  EXPECT_EQ(on, 20);  // one pixel in four
  EXPECT_EQ(off, 60);
}

TEST_F(PlotFrame, EraseWhitensAndRepairRestoresRingsAxesAndNumbers) {
  const float dotX = float(0.3333 * 117 * std::cos(0.17453 * 3)), dotY = float(0.3333 * 117 * std::sin(0.17453 * 3));
  const int dotColumn = screen.toColumn(dotX), dotRow = screen.toRow(dotY);
  ASSERT_EQ(screen.pixelAt(dotColumn, dotRow), 8);
  for (auto [x, y] : {std::pair<float, float>{dotX, dotY}, {100, 0}, {1, 2}}) {
    drawPointer(screen, x, y, 20);
    erasePointer(screen, x, y);
  }
  EXPECT_EQ(screen.pixelAt(dotColumn, dotRow), 15);
  EXPECT_EQ(at(50, 0), 15);
  EXPECT_EQ(at(1, 2), 15);
  repairPlotFrame(screen);
  EXPECT_EQ(screen.pixelAt(dotColumn, dotRow), 8);
  EXPECT_EQ(at(50, 0), 7);
  EXPECT_EQ(at(1, 2), 8);
  EXPECT_EQ(at(4, 8), 8);
  EXPECT_EQ(at(39, 0), 7);  // the axis is drawn over the east dot
}

}  // namespace
}  // namespace ky
