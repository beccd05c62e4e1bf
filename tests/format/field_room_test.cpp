// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/field_room.h"

#include <gtest/gtest.h>

#include <string>

#include "format/format_using.h"
#include "format/utf8_text.h"

namespace ky {
namespace {

const std::string kEnd(kCutEndMark), kFront(kCutFrontMark);

TEST(FieldRoom, LongTextsAreCutWithAMarkAndShortOnesStayWhole) {
  EXPECT_EQ(cutToRoom("AO-7", 9), "AO-7");
  EXPECT_EQ(cutToRoom("ISS (ZAR", 8), "ISS (ZAR");
  EXPECT_EQ(cutToRoom("ISS (ZARYA)", 9), "ISS (ZAR" + kEnd);
  EXPECT_EQ(cutFrontToRoom("nasa.all", 21), "nasa.all");
  EXPECT_EQ(cutFrontToRoom("element_files/amateur/nasa.all", 21), kFront + "les/amateur/nasa.all");
  EXPECT_EQ(characterCount(cutFrontToRoom("element_files/amateur/nasa.all", 21)), 21u);
  EXPECT_EQ(cutToRoom("anything", 0), "");
}

TEST(FieldRoom, FillRoomAlwaysCoversTheWholeRoom) {
  EXPECT_EQ(fillRoom("SUN", 6), "SUN   ");
  EXPECT_EQ(fillRoom("NOAA 19 AND MORE", 8), "NOAA 19" + kEnd);
  EXPECT_EQ(fillRoom("", 3), "   ");
}

// Rooms count characters: a field of two-byte letters (and one of three
// bytes) is cut between characters, never inside one, and padded to its
// room in cells.
TEST(FieldRoom, UnicodeTextIsCutBetweenCharacters) {
  const std::string name = "\u00c4\u00d6-S\u00e4\u00e4ti\u00f6\u20ac";  // ÄÖ-Säätiö€, 10 characters
  ASSERT_EQ(characterCount(name), 10u);
  struct Case {
    std::size_t room;
    std::string cut, cutFront;
  } cases[] = {
      {10, name, name},
      {9, "\u00c4\u00d6-S\u00e4\u00e4ti" + kEnd, kFront + "-S\u00e4\u00e4ti\u00f6\u20ac"},
      {3, "\u00c4\u00d6" + kEnd, kFront + "\u00f6\u20ac"},
      {2, "\u00c4" + kEnd, kFront + "\u20ac"},
      {1, kEnd, kFront},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cutToRoom(name, c.room), c.cut) << c.room;
    EXPECT_EQ(cutFrontToRoom(name, c.room), c.cutFront) << c.room;
    EXPECT_EQ(characterCount(fillRoom(name, c.room)), c.room) << c.room;
  }
  EXPECT_EQ(fillRoom("s\u00e4\u00e4", 5), "s\u00e4\u00e4  ");
  // A byte of another encoding is a character of its own and is never lost.
  EXPECT_EQ(cutToRoom("a\xE4" "b\xF6" "c", 4), "a\xE4" "b" + kEnd);
}

struct FittedCase {
  const char* mask;
  double value;
  std::string expected;
};

// Values that fit read as formatUsing prints them; wider ones first take the
// blanks before their field (one kept) and are cut beyond that: the row
// never grows, so the unit after the field stays in its column.
TEST(FormatInMask, NeverLongerThanItsMask) {
  const FittedCase cases[] = {
      {"1. LA:  ####.#### deg N", 65.05f, "1. LA:    65.0500 deg N"},
      {"1. LA:  ####.#### deg N", -9999.99994, "1. LA: %-9999.99" + kEnd + " deg N"},
      {"1. LA:  ####.#### deg N", 1e38f, "1. LA: %99999996" + kEnd + " deg N"},
      {"1. LA:  ####.#### deg N", 0.5, "1. LA:     0.5000 deg N"},
      {"3. HT:       #### m   ", 12345, "3. HT:     %12345 m   "},
      {"3. HT:       #### m   ", 123456789, "3. HT: %123456789 m   "},
      {"3. HT:       #### m   ", 1e10, "3. HT: %10000000" + kEnd + " m   "},
      {"6. Down freq. ###### MHz ", 2401234.5f, "6. Down freq. %2401" + kEnd + " MHz "},
      {"6. Down freq. ###### MHz ", 145.5, "6. Down freq.    146 MHz "},
      {"####.##", 12345.678, "%12345" + kEnd},
      {"######", 1234567, "%1234" + kEnd},
      {"######", 2153597, "%2153" + kEnd},
      {"#######", 2153597, "2153597"},
      {"Cat.no     ##### ", 25544, "Cat.no     25544 "},
      {"Decay rate ##.##^^^^  r/d/d", 0.00012, "Decay rate  1.20E-04  r/d/d"},
      {"9. Meter scale: +-#### kHz", 50, "9. Meter scale: +-  50 kHz"},
  };
  for (const FittedCase& c : cases) {
    const std::string shown = formatInMask(c.mask, c.value);
    EXPECT_EQ(shown, c.expected) << c.mask << " " << c.value;
    EXPECT_EQ(characterCount(shown), std::string(c.mask).size()) << c.mask << " " << c.value;
    if (formatUsing(c.mask, c.value).size() == std::string(c.mask).size()) {
      EXPECT_EQ(shown, formatUsing(c.mask, c.value)) << c.mask << " " << c.value;
    }
  }
}

TEST(FormatInMask, NoValueTakesThePlaceOfTheNumber) {
  EXPECT_EQ(maskWithoutValue("Cat.no     ##### ", "----"), "Cat.no      ---- ");
  EXPECT_EQ(maskWithoutValue("Epoch time #####.########", "----"), "Epoch time  ----         ");
  EXPECT_EQ(maskWithoutValue("Elem.set   #####", "----"), "Elem.set    ----");
}

}  // namespace
}  // namespace ky
