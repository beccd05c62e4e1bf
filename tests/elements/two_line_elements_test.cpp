// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/two_line_elements.h"
#include "elements/two_line_format.h"

#include <gtest/gtest.h>

#include <string>

namespace ky {
namespace {

// Vanguard 1 as the published verification sets give it.
const std::string kLine1 = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
// The last digit is the checksum. The revolution number 41366 before it follows the mean motion
// 10.82419157 without a blank, so these fields can be told apart by column alone.
const std::string kLine2 = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667";

// The line with `text` written over it from `column` (1-based) and its
// checksum made right again.
std::string changed(std::string line, std::size_t column, const std::string& text) {
  // Overwrites as many characters as the text has, so a text as wide as its field keeps the other
  // columns in place. The line must reach column 69, where the checksum goes. Calls can be nested,
  // as each returns a line with a right checksum.
  line.replace(column - 1, text.size(), text);
  // The sum leaves out column 69 itself, so the old digit there does no harm.
  line[68] = char('0' + elementLineChecksum(line));
  return line;
}

TEST(TwoLineElements, EveryFieldOfBothLinesIsRead) {
  const TwoLineRead r = readTwoLineElements(kLine1, kLine2);
  ASSERT_TRUE(r.ok()) << r.error;
  const TwoLineElements& e = r.elements;
  EXPECT_EQ(e.catalogueNumber, 5);
  EXPECT_EQ(e.classification, 'U');
  EXPECT_EQ(e.internationalDesignator, "58002B");
  EXPECT_EQ(e.epochYear, 2000);
  EXPECT_DOUBLE_EQ(e.epochDayOfYear, 179.78495062);
  // Day 1 of 2000 is Unix day 10957, so day 179 is 10957 + 178 = 11135.
  EXPECT_EQ(e.epochUnixDay, 11135);  // 2000-06-27, day 179 of a leap year
  // Near 179 doubles lie about 3e-14 apart, so a fraction split off the day of the year can't
  // match the short literal to its last bit; hence a tolerance instead of EXPECT_DOUBLE_EQ.
  EXPECT_NEAR(e.epochDayFraction, 0.78495062, 1e-13);
  EXPECT_DOUBLE_EQ(e.meanMotionDotOver2RevPerDay2, 0.00000023);
  EXPECT_DOUBLE_EQ(e.meanMotionDdotOver6RevPerDay3, 0.0);
  // The field " 28098-4" has an implied point before its digits and a power of ten at its end:
  // 0.28098e-4.
  EXPECT_DOUBLE_EQ(e.bstarPerEarthRadius, 0.28098e-4);
  EXPECT_EQ(e.ephemerisType, 0);
  // Columns 65 to 69 hold "4753": set number 475, then checksum 3.
  EXPECT_EQ(e.elementSetNumber, 475);
  EXPECT_DOUBLE_EQ(e.inclinationDeg, 34.2682);
  EXPECT_DOUBLE_EQ(e.raanDeg, 348.7242);
  EXPECT_DOUBLE_EQ(e.eccentricity, 0.1859667);
  EXPECT_DOUBLE_EQ(e.argPerigeeDeg, 331.7664);
  EXPECT_DOUBLE_EQ(e.meanAnomalyDeg, 19.3264);
  EXPECT_DOUBLE_EQ(e.meanMotionRevPerDay, 10.82419157);
  EXPECT_EQ(e.revolutionNumber, 41366);
}

TEST(TwoLineElements, SignedExponentFieldsAndTheSecondDerivative) {
  // 16925: a negative second derivative; 21897: a negative B*.
  const TwoLineRead a =
      readTwoLineElements("1 16925U 86065D   06151.67415771  .02550794 -30915-6  18784-3 0  4486",
                       "2 16925  62.0906 295.0239 5596327 245.1593  47.9690  4.88511875148616");
  ASSERT_TRUE(a.ok()) << a.error;
  // "-30915-6" carries two signs: the first is the number's, the second the exponent's, giving
  // -0.30915e-6.
  EXPECT_DOUBLE_EQ(a.elements.meanMotionDdotOver6RevPerDay3, -0.30915e-6);
  EXPECT_DOUBLE_EQ(a.elements.bstarPerEarthRadius, 0.18784e-3);
  EXPECT_DOUBLE_EQ(a.elements.meanMotionDotOver2RevPerDay2, 0.02550794);
  const TwoLineRead b =
      readTwoLineElements("1 21897U 92011A   06176.02341244 -.00001273  00000-0 -13525-3 0  3044",
                       "2 21897  62.1749 198.0096 7421690 253.0462  20.1561  2.01269994104880");
  ASSERT_TRUE(b.ok()) << b.error;
  EXPECT_DOUBLE_EQ(b.elements.bstarPerEarthRadius, -0.13525e-3);
  EXPECT_DOUBLE_EQ(b.elements.meanMotionDotOver2RevPerDay2, -0.00001273);
}

// Years 57 to 99 belong to the 1900s and 00 to 56 to the 2000s; the cases stand on both sides of
// each change.
TEST(TwoLineElements, TwoDigitYearsFrom1957To2056) {
  struct Case {
    const char* yy;
    int year;
    std::int64_t unixDayOfDay1;
  };
  // Days before 1970 are negative: from 1957 there are 13 years of 365 days and 3 leap days, 4748
  // in all.
  for (const Case& c :
       {Case{"57", 1957, -4748}, Case{"99", 1999, 10592}, Case{"00", 2000, 10957}, Case{"56", 2056, 31411}}) {
    // The text fills columns 19 to 32, two for the year and twelve for the day. Day 1.5 is noon on
    // 1 January, so the Unix day must be that of the year's first day and the fraction exactly
    // 0.5.
    const TwoLineRead r = readTwoLineElements(changed(kLine1, 19, std::string(c.yy) + "001.50000000"), kLine2);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.elements.epochYear, c.year) << c.yy;
    EXPECT_EQ(r.elements.epochUnixDay, c.unixDayOfDay1) << c.yy;
    EXPECT_DOUBLE_EQ(r.elements.epochDayFraction, 0.5);
  }
}

TEST(TwoLineElements, CatalogueNumbersOfFiveCharacters) {
  struct Case {
    const char* columns;
    std::int32_t number;
  };
  for (const Case& c : {Case{"00005", 5}, Case{"99999", 99999}, Case{"A0000", 100000}, Case{"H9999", 179999},
                        Case{"J0000", 180000}, Case{"N9999", 229999}, Case{"P0000", 230000}, Case{"Z9999", 339999}}) {
    EXPECT_EQ(catalogueNumberInColumns(c.columns), c.number) << c.columns;
    // Both lines get the number, since two that differ are a fault of their own.
    const TwoLineRead r = readTwoLineElements(changed(kLine1, 3, c.columns), changed(kLine2, 3, c.columns));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.elements.catalogueNumber, c.number) << c.columns;
  }
  // Refused are the two letters left out, a lower-case letter, a letter in last place, a blank
  // inside and a sign.
  for (const char* bad : {"I0000", "O1234", "a0000", "1234A", "A12 4", "-1234"})
    EXPECT_FALSE(catalogueNumberInColumns(bad).has_value()) << bad;
}

// Compares the whole message, so a change of wording, column numbers or quoted text in the reader
// must be made here too.
TEST(TwoLineElements, FaultsAreNamedInOneLine) {
  struct Case {
    std::string line1, line2, error;
  };
  std::string wrongSum1 = kLine1, wrongSum2 = kLine2;
  // Set by hand, because changed() would put the right digit back. The right ones are 3 and 7.
  wrongSum1[68] = '4';
  wrongSum2[68] = '0';
  // The field faults are built with changed(), so their checksums are right and the message is
  // about the field. Control characters are quoted as "?", which keeps the message on one line.
  // The literal with \x1b is split because the digits 157 after it would otherwise be taken into
  // the hex escape.
  const Case cases[] = {
      {wrongSum1, kLine2, "line 1 checksum is 4, its columns add up to 3"},
      {kLine1, wrongSum2, "line 2 checksum is 0, its columns add up to 7"},
      {kLine1.substr(0, 68), kLine2, "line 1 has 68 columns, an element line 69"},
      {kLine2, kLine2, "line 1 does not begin with \"1 \""},
      {kLine1, changed(kLine2, 3, "00006"), "line 2 is for catalogue number 6, line 1 for 5"},
      {kLine1, changed(kLine2, 53, "10.8x419157"), "line 2 columns 53-63 (mean motion) do not read: \"10.8x419157\""},
      {changed(kLine1, 54, " 28098*4"), kLine2, "line 1 columns 54-61 (drag term B*) do not read: \" 28098*4\""},
      {changed(kLine1, 21, "400.00000000"), kLine2,
       "line 1 columns 21-32 (epoch day) are not a day of 2000: \"400.00000000\""},
      {kLine1,
       changed(kLine2, 53,
               "10.8\n41\x1b"
               "157"),
       "line 2 columns 53-63 (mean motion) do not read: \"10.8?41?157\""},
      {changed(kLine1, 3, "I0005"), changed(kLine2, 3, "I0005"),
       "line 1 columns 3-7 (catalogue number) do not read: \"I0005\""},
      // A blank inside a number leaves it unread, not read another way: the
      // epoch yyddd.dddddddd is one number, B* has its digits in place, the
      // eccentricity's implied point stands before column 27.
      {changed(kLine1, 19, "00 79.78495062"), kLine2,
       "line 1 columns 19-32 (epoch) do not read: \"00 79.78495062\""},
      {changed(kLine1, 19, " 0179.78495062"), kLine2,
       "line 1 columns 19-32 (epoch) do not read: \" 0179.78495062\""},
      {changed(kLine1, 54, "  2809-4"), kLine2, "line 1 columns 54-61 (drag term B*) do not read: \"  2809-4\""},
      {changed(kLine1, 54, " 280 8-4"), kLine2, "line 1 columns 54-61 (drag term B*) do not read: \" 280 8-4\""},
      {changed(kLine1, 45, " 1234 -5"), kLine2,
       "line 1 columns 45-52 (second derivative of the mean motion) do not read: \" 1234 -5\""},
      {kLine1, changed(kLine2, 27, " 859667"), "line 2 columns 27-33 (eccentricity) do not read: \" 859667\""},
      {kLine1, changed(kLine2, 27, "18 9667"), "line 2 columns 27-33 (eccentricity) do not read: \"18 9667\""},
      {kLine1, changed(kLine2, 44, " 19 3264"), "line 2 columns 44-51 (mean anomaly) do not read: \" 19 3264\""},
      // Angles out of their ranges.
      {kLine1, changed(kLine2, 9, "181.0000"),
       "line 2 columns 9-16 (inclination) are not 0 to 180 degrees: \"181.0000\""},
      {kLine1, changed(kLine2, 18, "360.0001"),
       "line 2 columns 18-25 (right ascension of the node) are not 0 to 360 degrees: \"360.0001\""},
      {kLine1, changed(kLine2, 35, " -1.0000"),
       "line 2 columns 35-42 (argument of perigee) are not 0 to 360 degrees: \" -1.0000\""},
      {kLine1, changed(kLine2, 44, "400.0000"),
       "line 2 columns 44-51 (mean anomaly) are not 0 to 360 degrees: \"400.0000\""},
  };
  // EXPECT lets the loop go on after a mismatch, so one run shows all the cases that fail.
  for (const Case& c : cases) {
    const TwoLineRead r = readTwoLineElements(c.line1, c.line2);
    EXPECT_EQ(r.error, c.error);
    EXPECT_FALSE(r.ok());
  }
}

}  // namespace
}  // namespace ky

namespace ky {
namespace {

// What the strict reading still takes: blanks after the epoch day and the
// eccentricity, a blank or plus sign before B*, an all-blank second
// derivative, and the ends of the angles' ranges.
TEST(TwoLineElements, BlanksAroundANumberAndTheEndsOfTheRanges) {
  // Each text is padded to its field's full width: 14 columns for the epoch, 8 for each
  // derivative, drag and angle field, 7 for the eccentricity. The fields don't overlap, so the
  // order of nesting doesn't matter.
  const TwoLineRead r = readTwoLineElements(changed(changed(changed(kLine1, 19, "00179.5       "), 45, "        "), 54,
                                                    "+28098-4"),
                                            changed(changed(changed(kLine2, 27, "18597  "), 9, "180.0000"), 18,
                                                    "360.0000"));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_DOUBLE_EQ(r.elements.epochDayOfYear, 179.5);
  EXPECT_DOUBLE_EQ(r.elements.meanMotionDdotOver6RevPerDay3, 0.0);
  EXPECT_DOUBLE_EQ(r.elements.bstarPerEarthRadius, 0.28098e-4);
  // The implied point stands before the first digit, so blanks at the end drop decimals without
  // shifting the value: "18597  " is 0.18597.
  EXPECT_DOUBLE_EQ(r.elements.eccentricity, 0.18597);
  EXPECT_DOUBLE_EQ(r.elements.inclinationDeg, 180.0);
  EXPECT_DOUBLE_EQ(r.elements.raanDeg, 360.0);
}

TEST(TwoLineFormat, ChecksumsAndTheClassicReadingOfAField) {
  EXPECT_EQ(elementLineChecksum(kLine1), 3);
  EXPECT_TRUE(checksumRight(kLine1));
  // A line of 68 columns has no checksum digit to compare, and counts as not right.
  EXPECT_FALSE(checksumRight(kLine1.substr(0, 68)));
  EXPECT_TRUE(hasElementLineForm(kLine2, '2'));
  EXPECT_FALSE(hasElementLineForm(kLine2, '1'));
  // Blanks skipped, the number the text begins with, 0 for none.
  EXPECT_DOUBLE_EQ(leadingNumberIn("26 50.50000000"), 2650.5);
  // An exponent written with "e" is read, and the number ends at the "x".
  EXPECT_DOUBLE_EQ(leadingNumberIn(" -1.5e3x"), -1500.0);
  // This reading knows nothing of the implied point and exponent of the B* field: it stops at the
  // second sign and gives 28098, where readTwoLineElements gives 0.28098e-4.
  EXPECT_DOUBLE_EQ(leadingNumberIn(" 28098-4"), 28098.0);
  EXPECT_DOUBLE_EQ(leadingNumberIn("  abc"), 0.0);
  // A field the line cuts short gives the columns that are there, 21 to 25 of 21 to 32; one that
  // starts beyond the line's end gives an empty text.
  EXPECT_EQ(columnsOf(kLine1.substr(0, 25), tle::kEpochDay), "179.7");
  EXPECT_EQ(columnsOf(kLine1.substr(0, 10), tle::kEpochDay), "");
}

}  // namespace
}  // namespace ky
