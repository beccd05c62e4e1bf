// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/angle_functions.h"

#include <gtest/gtest.h>

#include "orbit/orbit_constants.h"

namespace ky {
namespace {

// Both inverse functions are held to angles from 0 up to a full turn, where a negative angle comes
// back with a turn added, so -30 degrees becomes 330. The edge cases are the origin, an argument
// just past 1 and tiny negative angles.
TEST(AngleFunctions, Atan2FullCoversOneTurn) {
  const double pi = kPi;
  const struct {
    float y, x;
    float expected;
  } cases[] = {
      {0, 1, 0},
      {1, 0, float(pi / 2)},
      {-1, 0, float(pi * 3 / 2)},
      {0, -1, kPi},
      {-1, -1, float(pi * 5 / 4)},
      {1, 1, float(pi / 4)},
      {0, 0, 0},
      {-1e-9f, 1, float(pi * 2)},  // rounds up to a full turn
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(atan2Full(c.y, c.x), c.expected) << c.y << ", " << c.x;
  // Near a full turn a float cannot resolve 1e-9, so the result is exactly 360 and not just below
  // it.
  EXPECT_EQ(float(atan2Full(-1e-9f, 1) / pi * 180), 360.0f);
}

TEST(AngleFunctions, AsinFullPutsNegativeAnglesInTheLastQuarter) {
  const double pi = kPi;
  EXPECT_FLOAT_EQ(asinFull(0.5f), float(pi / 6));
  EXPECT_FLOAT_EQ(asinFull(-0.5f), float(pi * 2 - pi / 6));
  EXPECT_FLOAT_EQ(asinFull(1), float(pi / 2));
  EXPECT_NEAR(asinFull(1.0000001f), pi / 2, 1e-3);  // rounding past 1: no root of a negative
  EXPECT_EQ(float(asinFull(-1e-9f) / pi * 180), 360.0f);
}

}  // namespace
}  // namespace ky
