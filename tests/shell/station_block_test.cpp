// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/station_block.h"

#include <gtest/gtest.h>

#include "support/oulu_station.h"
#include "support/screen_text.h"
#include "text/main_panels.h"

namespace ky {
namespace {

class StationBlock : public ::testing::Test {
 protected:
  // The panels go first so that the block's text lands on top of them; later calls draw over the
  // same screen.
  void draw() {
    drawPanels(screen);
    drawStationBlock(screen, settings);
  }
  std::string text(int row, int column, std::size_t length) const { return textAt(screen, row, column, length); }

  Framebuffer screen;
  StationSettings settings = ouluStation(10);
};

TEST_F(StationBlock, LatitudeLongitudeAndHeightInTheirMasks) {
  draw();
  EXPECT_EQ(text(24, 66, 12), "LA   65.05 N");
  EXPECT_EQ(text(25, 66, 12), "LO   25.50 E");
  EXPECT_EQ(text(26, 66, 12), "HT      10 m");

  // South and west show only in the sign, as the letters N and E are fixed; -151.21 exactly fills
  // its seven places.
  settings.latitudeDeg = -33.87f;
  settings.longitudeDeg = -151.21f;
  // Seven digits for six places: the percent sign and the end mark take two, leaving 1234.
  settings.heightM = 1234567;
  draw();
  EXPECT_EQ(text(24, 66, 12), "LA  -33.87 N");
  EXPECT_EQ(text(25, 66, 12), "LO -151.21 E");
  // Too wide for its mask: cut there with a mark, the unit stays in place.
  EXPECT_EQ(text(26, 66, 12), "HT  %1234\xAF m");

  settings.latitudeDeg = 1e38f;
  draw();
  EXPECT_EQ(text(24, 66, 12), "LA %99999\xAF N");
  // Written out, 1e38 has 39 digits; none may spill onto the start of the next row.
  EXPECT_EQ(screen.rowText(25).substr(0, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace ky
