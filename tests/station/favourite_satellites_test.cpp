// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/favourite_satellites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ky {
namespace {

// Runs favouriteNames on each list and feeds the result to favouritesText, so one row checks both
// splitting and joining. Blanks around a name are dropped, blanks inside it stay, and pieces that
// are empty or all blanks give no name.
TEST(FavouriteSatellites, NamesBetweenCommasWithoutTheirBlanks) {
  const struct {
    std::string list;
    std::vector<std::string> names;
    // The joined form has a comma and one space between names, whatever spacing came in.
    std::string kept;
  } cases[] = {
      {"", {}, ""},
      {" , ,", {}, ""},
      {"ISS", {"ISS"}, "ISS"},
      {"ISS (ZARYA),AO-7 , 25544,,  SO-50  ", {"ISS (ZARYA)", "AO-7", "25544", "SO-50"}, "ISS (ZARYA), AO-7, 25544, SO-50"},
      {"\xC3\x84O-1, SUN", {"\xC3\x84O-1", "SUN"}, "\xC3\x84O-1, SUN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(favouriteNames(c.list), c.names) << c.list;
    EXPECT_EQ(favouritesText(favouriteNames(c.list)), c.kept) << c.list;
  }
}

}  // namespace
}  // namespace ky
