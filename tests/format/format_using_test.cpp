// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/format_using.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ky {
namespace {

struct MaskCase {
  const char* mask;
  double value;
  const char* expected;
};

TEST(FormatUsing, SingleFieldTable) {
  const MaskCase cases[] = {
      {"####.##", 65.05, "  65.05"},
      {"####.##", 65.05f, "  65.05"},  // as stored in 32 bits
      {"####.##", -33.87, " -33.87"},
      {"####.##", 0, "   0.00"},
      {"####.##", 12345.678, "%12345.68"},
      {"######", 10, "    10"},
      {"######", 1234567, "%1234567"},
      {"######", -99999.4, "-99999"},
      {"######", -999999, "%-999999"},
      {"###.#", 15.24, " 15.2"},
      {"###.##", -1.5, " -1.50"},
      {"#####", 435.5, "  436"},
      {"#######", 35786.4, "  35786"},
      {"##.#", -7.25, "-7.3"},
      {"##.#", 99.96, "%100.0"},
      {"####.#", 1e6, "%1000000.0"},
      // Halves go away from zero.
      {"##.##", 0.125, " 0.13"},
      {"##.##", -0.125, "-0.13"},
      {"#", 2.5, "3"},
      {"##", -2.5, "-3"},
      {"#", -2.5, "%-3"},
      {"###", 0.4, "  0"},
      // A value that rounds to zero has no sign to show.
      {"####.#", -0.04, "   0.0"},
      {"##.#", -0.04f, " 0.0"},
      {"###", -0.4, "  0"},
      {"##.##", -0.004, " 0.00"},
      {"####.#", -0.0, "   0.0"},
      {".##", -0.001, ".00"},
      {"##.#", -0.05, "-0.1"},  // -0.05000000000000000277 rounds away from zero
      // No room for the zero before the point.
      {".##", 0.5, ".50"},
      {"#.##", -0.5, "-.50"},
      // Exponent form: sign position, one digit, two decimals, E and two digits.
      {"##.##^^^^", 1.23e-5, " 1.23E-05"},
      {"##.##^^^^", 1.23e-5f, " 1.23E-05"},
      {"##.##^^^^", -1234.5, "-1.23E+03"},
      {"##.##^^^^", 0, " 0.00E+00"},
      {"##.##^^^^", 9.999e7, " 1.00E+08"},
      {"##.##^^^^", 1.125, " 1.13E+00"},
      {"##.##^^^^", 1.255, " 1.25E+00"},  // 1.25499999... in binary
      // Other characters are kept.
      {"fd ###.## kHz", 2.5, "fd   2.50 kHz"},
      {"Total. ##", 3, "Total.  3"},
      {"=", 5, "="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatUsing(c.mask, c.value), c.expected) << c.mask << " with " << c.value;
  }
}

TEST(FormatUsing, SeveralFieldsTakeTheValuesInTurn) {
  EXPECT_EQ(formatUsing("AOS    #### h ## min  ####.#  ####.#", {1234, 5, 45.25, -12.34}),
            "AOS    1234 h  5 min    45.3   -12.3");
  const std::vector<double> values{1.5, 2};
  EXPECT_EQ(formatUsing("az ###.# el ##", std::span<const double>(values)), "az   1.5 el  2");
  // Missing values end the text at the field left empty.
  EXPECT_EQ(formatUsing("## and ##", {7}), " 7 and ");
  // Extra values run through the mask again.
  EXPECT_EQ(formatUsing("[#]", {1, 2}), "[1][2]");
}

TEST(FormatUsing, ExtremeValuesStayPrintable) {
  std::string huge = formatUsing("##", 1e300);
  EXPECT_EQ(huge.substr(0, 2), "%1");
  EXPECT_EQ(huge.size(), 302u);
  EXPECT_EQ(formatUsing("##.##^^^^", 3.4e38), " 3.40E+38");
  EXPECT_EQ(formatUsing("##.##^^^^", 1.4e-45), " 1.40E-45");
  EXPECT_EQ(formatUsing("##.#", std::nan("")).front(), '%');
  EXPECT_EQ(formatUsing("##.#", -INFINITY).front(), '%');
}

}  // namespace
}  // namespace ky
