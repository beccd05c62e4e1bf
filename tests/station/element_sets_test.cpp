// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbit/sun_elements.h"
#include "support/working_folder.h"

namespace ky {
namespace {

const std::string kLine1 = "1 90001U 26012A   26172.41666667  .00016717  00000-0  10270-3 0  9996";
const std::string kLine2 = "2 90001  51.6400 208.9163 0006703  69.9862 290.2160 15.50000000 12344";
// Mean motion too large for a 32-bit number: such a set counts as not found.
const std::string kHugeLine2 = "2 90009  51.6400 208.9163 0006703  69.9862 290.2160 9e999999999 12344";

TEST(ElementSets, EverySetOfTheFileInOrder) {
  const WorkingFolder folder;
  folder.put("sets.tle", "header text\r\n"
                         "FIRST SAT   \r\n" + kLine1 + "\r\n" + kLine2 + "\r\n"
                         "\r\n"
                         "HUGE\r\n" + kLine1 + "\r\n" + kHugeLine2 + "\r\n"
                         "1 stray line\r\n"
                         "SECOND\n" + kLine1 + "\n" + kLine2 + "\n"
                         "CUT\n" + kLine1 + "\n");
  const auto sets = readElementSets(folder.path("sets.tle"));
  ASSERT_TRUE(sets);
  ASSERT_EQ(sets->size(), 2u);
  EXPECT_EQ((*sets)[0].name, "FIRST SAT");
  EXPECT_EQ((*sets)[0].line1, kLine1);
  EXPECT_EQ((*sets)[0].line2, kLine2);
  EXPECT_EQ((*sets)[0].elements.meanMotionRevPerDay, 15.5f);
  EXPECT_EQ((*sets)[0].elements.catalogNumber, 90001);
  EXPECT_EQ((*sets)[1].name, "SECOND");

  const auto all = readElementSets(std::string(KY_TEST_DATA) + "/passes/pass_sets.tle");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->size(), 8u);

  EXPECT_FALSE(readElementSets(folder.path("missing.tle")));
  EXPECT_FALSE(readElementSets("/dev/zero"));
  folder.put("empty.tle", "");
  EXPECT_EQ(readElementSets(folder.path("empty.tle"))->size(), 0u);
}

// A plain two-line file has no name lines, and a set may follow another
// without one: each set found as the finder finds it, its name empty.
TEST(ElementSets, SetsWithoutNameLines) {
  const WorkingFolder folder;
  // Index 7 is the first column after the catalogue number, so the other columns stay in place.
  // The checksum digits stay too, although both sums are now one higher: these sets are read
  // without a matching checksum.
  const std::string other1 = "1 90002" + kLine1.substr(7), other2 = "2 90002" + kLine2.substr(7);
  folder.put("plain.tle", kLine1 + "\n" + kLine2 + "\n" + other1 + "\n" + other2 + "\n");
  folder.put("mixed.tle", "NAMED\n" + kLine1 + "\n" + kLine2 + "\n" + other1 + "\n" + other2 + "\n");
  const struct {
    const char* file;
    std::vector<std::string> names;
  } cases[] = {{"plain.tle", {"", ""}}, {"mixed.tle", {"NAMED", ""}}};
  for (const auto& c : cases) {
    const auto sets = readElementSets(folder.path(c.file));
    ASSERT_TRUE(sets) << c.file;
    std::vector<std::string> names;
    for (const NamedElementSet& set : *sets) names.push_back(set.name);
    EXPECT_EQ(names, c.names) << c.file;
    EXPECT_EQ((*sets)[1].line1, other1) << c.file;
    EXPECT_EQ((*sets)[1].elements.catalogNumber, 90002) << c.file;
  }
}

TEST(ElementSets, ANameFindsWhatTheReaderFinds) {
  const std::string file = std::string(KY_TEST_DATA) + "/passes/pass_sets.tle";
  const auto gps = findNamedElementSet(file, "KYSAT-G");  // the first name line beginning so
  ASSERT_TRUE(gps);
  EXPECT_EQ(gps->name, "KYSAT-GPS");
  EXPECT_EQ(gps->line1.substr(0, 7), "1 90014");
  // "sun" is answered from sunElementSet and keeps the spelling asked for, whereas "kysat" below
  // fails because names in the file are compared case-sensitively.
  const auto sun = findNamedElementSet(file, "sun");
  ASSERT_TRUE(sun);
  EXPECT_EQ(sun->name, "sun");
  EXPECT_EQ(sun->elements.meanMotionRevPerDay, sunElementSet().meanMotionRevPerDay);
  EXPECT_FALSE(findNamedElementSet(file, "kysat"));
  EXPECT_FALSE(findNamedElementSet("/no/such/file", "KYSAT-LEO"));
}

}  // namespace
}  // namespace ky
