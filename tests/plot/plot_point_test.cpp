// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_point.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

// The radius shrinks evenly from 117 at the horizon to 0 at the zenith, so elevation 30 lies at
// 117 * 60 / 90 = 78. North is positive y, and -30 lands on the same point as 30.
TEST(PlotPoint, ZenithHorizonAndMirroredElevation) {
  struct Case {
    float azimuthDeg, elevationDeg, x, y;
  };
  const Case cases[] = {
      {0, 90, 0, 0}, {90, 0, 117, 0}, {180, 30, 0, -78}, {270, 30, -78, 0}, {270, -30, -78, 0},
  };
  for (const Case& c : cases) {
    const PlotPoint p = plotPoint(c.azimuthDeg, c.elevationDeg);
    EXPECT_NEAR(p.x, c.x, 1e-4) << "az " << c.azimuthDeg << " el " << c.elevationDeg;
    EXPECT_NEAR(p.y, c.y, 1e-4) << "az " << c.azimuthDeg << " el " << c.elevationDeg;
  }
}

}  // namespace
}  // namespace ky
