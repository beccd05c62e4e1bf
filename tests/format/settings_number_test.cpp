// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/settings_number.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

// Checks the shortest text of float settings, with up to seven significant digits and no zero
// before the point.
TEST(SettingsNumberText, PlainAndScientificForms) {
  struct Case {
    float value;
    const char* text;
  };
  // Digits decide the form, not size alone: 0.0001234 needs seven decimals and stays plain,
  // 0.001234567 needs nine and gets an exponent.
  const Case cases[] = {
      {0, "0"},           {65.05f, "65.05"},     {25.5f, "25.5"},
      {10, "10"},         {100, "100"},          {1234567, "1234567"},
      {0.5f, ".5"},       {-0.25f, "-.25"},      {-0.5f, "-.5"},
      {0.0001234f, ".0001234"},                  {-435.5f, "-435.5"},
      {145.95f, "145.95"}, {12345678, "1.234568E+07"},
      {10000000, "1E+07"}, {1e-8f, "1E-08"},     {0.001234567f, "1.234567E-03"},
      {3.4028235e38f, "3.402823E+38"},           {1.17549435e-38f, "1.175494E-38"},
      {999999.94f, "999999.9"},                  {9999999.5f, "1E+07"},
  };
  for (const Case& c : cases) EXPECT_EQ(settingsNumberText(c.value), c.text) << "value " << c.value;
}

}  // namespace
}  // namespace ky
