// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/main_panels.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"

namespace ky {
namespace {

class MainPanels : public ::testing::Test {
 protected:
  void draw() {
    drawPanels(screen);
    drawMainKeys(screen);
    drawDateHeader(screen, "12-31-2026");
    drawSatelliteName(screen, satelliteName);
  }
  std::string text(int row, int column, std::size_t length) const { return textAt(screen, row, column, length); }
  int at(int column, int row) const { return screen.pixelAt(column, row); }

  Framebuffer screen;
  std::string satelliteName = "AO-40";
};

TEST_F(MainPanels, FixedLabelsAndMainKeys) {
  draw();
  EXPECT_EQ(text(2, 66, 11), "SAT info:  ");
  EXPECT_EQ(text(3, 66, 12), "=  AO-40   =");
  EXPECT_EQ(text(4, 66, 11), "Orbit      ");
  EXPECT_EQ(text(5, 66, 12), "MM       r/d");
  EXPECT_EQ(text(7, 66, 12), "LA       \xF8 N");
  EXPECT_EQ(text(8, 66, 12), "LO       \xF8 E");
  EXPECT_EQ(text(9, 66, 12), "HT        km");
  EXPECT_EQ(text(3, 48, 4), "UTC:");
  EXPECT_EQ(text(23, 66, 10), "Gnd QTH:  ");
  EXPECT_EQ(text(8, 4, 8), "Doppler:");
  EXPECT_EQ(text(9, 4, 13), "fd        kHz");
  EXPECT_EQ(text(11, 4, 13), "Up        MHz");
  EXPECT_EQ(text(12, 4, 13), "Down      MHz");
  EXPECT_EQ(text(9, 22, 12), " Main keys: ");
  EXPECT_EQ(text(11, 22, 22), " <F1> help            ");
  EXPECT_EQ(text(13, 22, 30), " <F3> equipment data & testing");
  EXPECT_EQ(text(17, 22, 22), " <F7> quit            ");
  EXPECT_EQ(text(19, 22, 36), "First run tracking mode <F5> before ");
  EXPECT_EQ(text(20, 22, 24), "predict calculation <F6>");
  EXPECT_EQ(text(12, 22, 22), " <F2> pass schedule   ");
  EXPECT_EQ(screen.cellAt(9, 23).colour, 8);
  EXPECT_EQ(screen.cellAt(2, 66).colour, 8);
}

TEST_F(MainPanels, DateReadsYearFirst) {
  draw();
  EXPECT_EQ(text(3, 20, 21), "      2026-12-31     ");
}

TEST_F(MainPanels, LongNameIsCutAtThePanelEdge) {
  satelliteName = "ABCDEFGHI";
  draw();
  EXPECT_EQ(text(3, 66, 15), "=  ABCDEFGHI   ");  // nine fit, over the closing sign
  for (const char* name : {"ABCDEFGHIJ", "ABCDEFGHIJKLM", "ISS (ZARYA) AND A VERY LONG NAME"}) {
    satelliteName = name;
    screen = Framebuffer();
    draw();
    EXPECT_EQ(text(3, 66, 15), std::string("=  ") + std::string(name).substr(0, 8) + "\xAF   ") << name;
    EXPECT_EQ(text(4, 1, 20), std::string(20, ' ')) << name;  // nothing over the Doppler meter
  }
}

// The name found is drawn over the name given: whatever the two lengths,
// the panel shows the new one alone, with its closing sign.
TEST_F(MainPanels, ANameDrawnOverAnotherCoversIt) {
  draw();
  const struct {
    const char* before;
    const char* after;
    std::string shown;
  } cases[] = {
      {"ISS", "ISS (ZARYA)", "=  ISS (ZAR\xAF"},
      {"ISS (ZARYA)", "AO-7", "=  AO-7    ="},
      {"ABCDEFGHI", "XY", "=  XY      ="},
      {"25544", "\u00c4\u00d6-SAT", "=  \x8E\x99-SAT  ="},
  };
  for (const auto& c : cases) {
    drawSatelliteName(screen, c.before);
    drawSatelliteName(screen, c.after);
    EXPECT_EQ(text(3, 66, 12), c.shown) << c.after;
  }
}

TEST_F(MainPanels, RaisedFrameAndSunkenPanels) {
  draw();
  // Frame: lit left and top edges, shaded bottom and right.
  EXPECT_EQ(at(0, 240), 15);
  EXPECT_EQ(at(320, 0), 15);
  EXPECT_EQ(at(639, 240), 8);
  EXPECT_EQ(at(320, 479), 8);
  EXPECT_EQ(at(3, 240), 7);
  // Centre panel: columns 151..496, rows 14..417; shaded left and top.
  EXPECT_EQ(at(151, 200), 8);
  EXPECT_EQ(at(300, 14), 8);
  EXPECT_EQ(at(496, 200), 15);
  EXPECT_EQ(at(300, 417), 15);
  EXPECT_EQ(at(480, 400), 0);
  EXPECT_EQ(at(150, 200), 7);
  EXPECT_EQ(at(497, 200), 7);
  // Doppler 15..135 x 108..194, satellite 511..622 x 15..146,
  // station 511..622 x 346..417, status bar 15..622 x 445..464.
  const struct {
    int left, top, right, bottom;
  } panels[] = {{15, 108, 135, 194}, {511, 15, 622, 146}, {511, 346, 622, 417}, {15, 445, 622, 464}};
  for (const auto& p : panels) {
    const int middleRow = (p.top + p.bottom) / 2, middleColumn = (p.left + p.right) / 2;
    EXPECT_EQ(at(p.left, middleRow), 8) << p.left;
    EXPECT_EQ(at(p.right, middleRow), 15) << p.right;
    EXPECT_EQ(at(middleColumn, p.top), 8) << p.top;
    EXPECT_EQ(at(middleColumn, p.bottom), 15) << p.bottom;
    EXPECT_EQ(at(p.left - 1, middleRow), 7) << p.left;
    EXPECT_EQ(at(p.right + 1, middleRow), 7) << p.right;
  }
}

// The vector numbers of an earlier main screen leave the path unit at 3/4
// pixel; the frame drawn at the next entry still runs along the whole edges.
TEST_F(MainPanels, FrameIsWholeAfterTheNumbersLeftASmallerPathUnit) {
  draw();
  screen.drawPath("s3 c12");
  screen.clear();
  draw();
  EXPECT_EQ(at(639, 1), 8);    // bottom edge reaches the right corner, then up
  EXPECT_EQ(at(600, 479), 8);
  EXPECT_EQ(at(639, 100), 8);
  EXPECT_EQ(at(0, 1), 15);     // left edge reaches the top, then right
  EXPECT_EQ(at(639, 0), 15);
  EXPECT_EQ(at(500, 0), 15);
}

TEST_F(MainPanels, ClearingStatusRowAndCentrePanel) {
  draw();
  screen.printAt(29, 3, "a banner");
  clearStatusRow(screen);
  EXPECT_EQ(text(29, 3, 75), std::string(75, ' '));
  EXPECT_EQ(screen.cursorRow(), 29);
  EXPECT_EQ(screen.cursorColumn(), 3);
  clearCentrePanel(screen);
  for (int row = 4; row <= 25; ++row) EXPECT_EQ(text(row, 22, 40), std::string(40, ' ')) << row;
  EXPECT_EQ(text(3, 26, 10), "2026-12-31");
}

}  // namespace
}  // namespace ky
