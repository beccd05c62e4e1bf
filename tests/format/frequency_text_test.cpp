// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/frequency_text.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

// Checks hertz written as megahertz with a chosen number of decimals, and as signed kilohertz with
// three.
TEST(FrequencyText, MegahertzToTheDigitsAsked) {
  EXPECT_EQ(megahertzText(435610000, 6), "435.610000");
  EXPECT_EQ(megahertzText(10489550000, 6), "10489.550000");
  // The digit cut off decides: 145.935005 rounds up to 145.93501, 145.935004 goes down.
  EXPECT_EQ(megahertzText(145935005, 5), "145.93501");
  EXPECT_EQ(megahertzText(145935004, 5), "145.93500");
  EXPECT_EQ(megahertzText(739550000, 4), "739.5500");
  EXPECT_EQ(megahertzText(999, 6), "0.000999");
  EXPECT_EQ(megahertzText(-9750000000, 3), "-9750.000");
  EXPECT_EQ(megahertzText(435610000, 0), "436");
}

TEST(FrequencyText, SignedKilohertz) {
  EXPECT_EQ(signedKilohertzText(30000), "+30.000");
  EXPECT_EQ(signedKilohertzText(-1250), "-1.250");
  // -0.0002 kHz rounds to zero, and zero takes a plus.
  EXPECT_EQ(signedKilohertzText(-0.2), "+0.000");
  EXPECT_EQ(signedKilohertzText(5), "+0.005");
}

}  // namespace
}  // namespace ky
