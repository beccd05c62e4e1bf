// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/satellite_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ky {
namespace {

std::optional<ElementLines> find(const std::string& satellite, const std::vector<std::string>& lines) {
  SatelliteFinder finder(satellite);
  for (const std::string& line : lines)
    if (finder.take(line)) break;
  return finder.result();
}

// A number no set carries is looked for as a name, and of two names that
// begin with it the first one in the file is the one found, as for any name.
TEST(SatelliteFinder, ANumberNoSetCarriesFindsTheFirstNameThatBeginsWithIt) {
  const std::vector<std::string> file = {
      "40 FIRST",
      "1 12345U 26001A   26001.50000000  .00000000  00000-0  00000-0 0  9990",
      "2 12345  51.6400 100.0000 0005000  90.0000 270.0000 15.50000000500000",
      "40 SECOND",
      "1 23456U 26001A   26001.50000000  .00000000  00000-0  00000-0 0  9990",
      "2 23456  98.0000 100.0000 0005000  90.0000 270.0000 14.50000000500000",
  };
  const std::optional<ElementLines> found = find("40", file);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->nameLine, "40 FIRST");
  EXPECT_FALSE(found->foundByNumber);
  // A set that carries the number wins over the names, wherever it stands.
  const std::optional<ElementLines> byNumber = find("23456", file);
  ASSERT_TRUE(byNumber.has_value());
  EXPECT_EQ(byNumber->nameLine, "40 SECOND");
  EXPECT_TRUE(byNumber->foundByNumber);
}

}  // namespace
}  // namespace ky
