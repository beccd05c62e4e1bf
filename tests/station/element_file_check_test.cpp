// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_file_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace ky {
namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(KY_TEST_DATA) + "/station/" + name, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The digits before the last column add up to 130 and the two minus signs to 2; 132 ends in 2, the
// last digit here. Changing a digit in this line means working out that checksum again.
const std::string kLine1 = "1 25544U 98067A   26355.50000000  .00016717  00000-0  10000-3 0  9992";
const std::string kLine2 = "2 25544  51.6400 120.0000 0001234  95.0000 265.0000 15.50000000500004";

TEST(ElementLine, ChecksumCountsDigitsAndMinusSigns) {
  EXPECT_TRUE(isElementLine(kLine1, '1'));
  EXPECT_TRUE(isElementLine(kLine2, '2'));
  EXPECT_FALSE(isElementLine(kLine1, '2'));
  // "-" counts 1: the "00000-0" of line 1 is part of its sum.
  std::string minusGone = kLine1;
  // Index 50 is the minus sign of "00000-0". A blank in its place lowers the sum from 132 to 131,
  // which no longer ends in 2.
  minusGone[50] = ' ';
  EXPECT_FALSE(isElementLine(minusGone, '1'));
  std::string wrongSum = kLine2;
  wrongSum[68] = '5';
  EXPECT_FALSE(isElementLine(wrongSum, '2'));
  EXPECT_FALSE(isElementLine(kLine2.substr(0, 68), '2')) << "no checksum column";
  std::string noBlank = kLine1;
  noBlank.erase(1, 1);
  EXPECT_FALSE(isElementLine(noBlank, '1')) << "no blank after the line number";
  EXPECT_TRUE(isElementLine(kLine2 + "   ", '2')) << "trailing blanks do no harm";
}

struct BodyCase {
  const char* what;
  std::string body;
  std::size_t sets;
  const char* failure;
};

class CheckBody : public testing::TestWithParam<BodyCase> {};

TEST_P(CheckBody, CountsSetsAndNamesTheFault) {
  const ElementFileCheck check = checkElementText(GetParam().body);
  EXPECT_EQ(check.setCount, GetParam().sets);
  EXPECT_EQ(check.verdict.text(), GetParam().failure);
}

const std::string kGood = fixture("fresh_elements.txt");
const std::string kSet = "ISS\n" + kLine1 + "\n" + kLine2 + "\n";

// The fixture with one digit of the middle set's line 1 changed: its
// checksum no longer adds up.
std::string middleSetBroken() {
  std::string body = kGood;
  const std::size_t line1 = body.find("1 25544U");
  // A 9 goes down instead of up, so it stays one digit: the columns keep their places and the sum
  // changes by exactly one. The fixture must hold "1 25544U", since npos + 20 wraps round to index
  // 19 and would change some other byte.
  body[line1 + 20] = body[line1 + 20] == '9' ? '8' : char(body[line1 + 20] + 1);
  return body;
}

std::string withZeroNames(std::string body) {
  for (const char* name : {"AO-40", "ISS (ZARYA)", "SO-50"}) body.insert(body.find(name), "0 ");
  return body;
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, CheckBody,
    testing::Values(
        BodyCase{"crlf", kGood, 3, ""},
        BodyCase{"lf", kSet, 1, ""},
        BodyCase{"no final line end", kSet.substr(0, kSet.size() - 1), 1, ""},
        BodyCase{"blank lines around and between", "\n\n" + kSet + "  \n\n" + kSet + "\n\n", 2, ""},
        BodyCase{"zero name lines", withZeroNames(kGood), 3, ""},
        BodyCase{"empty", "", 0, "not an element file"},
        BodyCase{"only blanks", "\r\n  \r\n", 0, "not an element file"},
        BodyCase{"html", "<!DOCTYPE html>\n<html><body>Not here</body></html>\n", 0, "not an element file: line 1"},
        BodyCase{"html around the sets", "<html><body><pre>\n" + kGood + "</pre></body></html>\n", 0,
                 "not an element file: line 1"},
        BodyCase{"a tag on a name line and after the sets", "<pre>" + kSet + "</pre>\n", 1,
                 "not an element file: line 4"},
        BodyCase{"a header line", "header\n" + kSet, 0, "not an element file: line 1"},
        BodyCase{"a trailer line", kSet + kSet + "end of file\n", 2, "not an element file: line 7"},
        BodyCase{"a line between sets", kSet + "--\n" + kSet, 1, "not an element file: line 4"},
        BodyCase{"two-line form", kLine1 + "\n" + kLine2 + "\n" + kLine1 + "\n" + kLine2 + "\n", 2, ""},
        BodyCase{"two-line form and names mixed", kLine1 + "\n" + kLine2 + "\n" + kSet, 2, ""},
        BodyCase{"two-line form cut after line 1", kLine1 + "\n" + kLine2 + "\n" + kLine1 + "\n", 1,
                 "element file cut short"},
        BodyCase{"two-line form cut inside line 2", kLine1 + "\n" + kLine2 + "\n" + kLine1 + "\n" + kLine2.substr(0, 30),
                 1, "element file cut short"},
        BodyCase{"line 2 alone", kSet + kLine2 + "\n" + kSet, 1, "not an element file: line 4"},
        BodyCase{"bad checksum", "ISS\n" + kLine1 + "\n" + kLine2.substr(0, 68) + "7\n", 0, "checksum wrong in set 1"},
        BodyCase{"bad checksum in the middle", middleSetBroken(), 1, "checksum wrong in set 2"},
        BodyCase{"lines too short", "ISS\n" + kLine1.substr(0, 60) + "\n" + kLine2.substr(0, 60) + "\n", 0,
                 "not an element file: line 1"},
        BodyCase{"cut after line 1", kGood.substr(0, kGood.rfind("2 27607")), 2, "element file cut short"},
        BodyCase{"cut inside line 1", kGood.substr(0, kGood.rfind("1 27607") + 30), 2, "element file cut short"},
        BodyCase{"cut inside line 2", kGood.substr(0, kGood.size() - 20), 2, "element file cut short"},
        BodyCase{"cut inside a name", kGood.substr(0, kGood.find("SO-50") + 3), 2, "element file cut short"},
        // A NUL or an escape in a name would go into the element file.
        BodyCase{"a NUL in a name", kSet + std::string("IS\0S\n", 5) + kLine1 + "\n" + kLine2 + "\n", 1,
                 "not an element file: a control character in the name on line 4"},
        BodyCase{"an escape in a name", "\x1b[2JISS\n" + kLine1 + "\n" + kLine2 + "\n", 0,
                 "not an element file: a control character in the name on line 1"},
        BodyCase{"a tab in a name", "ISS\t(ZARYA)\n" + kLine1 + "\n" + kLine2 + "\n", 1, ""},
        // A whole line that is no set is refused as such, also at the end.
        BodyCase{"whole short line 2 at the end", kSet + "ISS\n" + kLine1 + "\n" + kLine2.substr(0, 40) + "\n", 1,
                 "not an element file: line 4"}),
    [](const testing::TestParamInfo<BodyCase>& testCase) {
      std::string name;
      for (const char c : std::string(testCase.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(CheckBody, TheFileInUseIsTakenAsTheReaderTakesIt) {
  const std::string badChecksum = "ISS\n" + kLine1 + "\n" + kLine2.substr(0, 68) + "7\n";
  const ElementFileCheck check = checkElementText(badChecksum, ChecksumRule::NotChecked);
  EXPECT_TRUE(check.verdict.ok()) << check.verdict.text();
  EXPECT_EQ(check.setCount, 1u);

  const struct {
    std::string text;
    bool replaceable;
  } cases[] = {
      {kGood, true},
      {badChecksum, true},
      {withZeroNames(kGood), true},
      {kGood.substr(0, kGood.size() - 20), true},  // cut short, and still read
      {"", true},                                  // nothing to lose
      {"\r\n\r\n", true},
      {"#!/bin/sh\necho hello\n", false},
      {"# settings\nexport PATH=/bin\nalias ll='ls -l'\n", false},
      {"<!DOCTYPE html>\n<html></html>\n", false},
      {kLine1 + "\n" + kLine2 + "\n", true},   // the two-line form
      {"notes\n" + kSet, false},  // a set inside other text is not an element file
      {kSet + "\nmore notes\n", false},
      // A file an earlier version took with a NUL in a name may be replaced.
      {std::string("IS\0S\n", 5) + kLine1 + "\n" + kLine2 + "\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(mayReplaceAsElementFile(c.text), c.replaceable) << c.text;
}

// --keep-missing: sets of the old file whose catalogue number the new one
// lacks come after the new sets, in the new file's line ends.
TEST(SetsMissingFrom, KeepsTheOldSetsTheNewFileLacksByCatalogueNumber) {
  const std::string own = "MY CUBESAT\n"
                          "1 99999U 26001A   26350.00000000  .00000000  00000-0  00000-0 0  9990\n"
                          "2 99999  97.0000   0.0000 0001000   0.0000   0.0000 15.00000000000000\n";
  const std::string oldIss = "ISS (OLD NAME)\n" + kLine1 + "\n" + kLine2 + "\n";
  // Of the four pieces only the first copy of 99999 should survive: 25544 is in the new file,
  // whatever name the old one gives it, and the junk line belongs to no set.
  const std::string old = oldIss + own + "junk line\n" + own;
  const MissingSets missing = setsMissingFrom(kGood, old);
  EXPECT_EQ(missing.count, 1u) << "ISS is in the new file; the second copy of 99999 is one too many";
  std::string ownCrLf = own;
  // Inserting the "\r" moves the line feed from at to at + 1, so the search goes on at at + 2;
  // from at + 1 it would find the same line feed for ever. The first one moves from 10 to 11 and
  // the next search starts at 12.
  for (std::size_t at = ownCrLf.find('\n'); at != std::string::npos; at = ownCrLf.find('\n', at + 2)) ownCrLf.insert(at, "\r");
  EXPECT_EQ(missing.text, ownCrLf);
  EXPECT_EQ(checkElementText(kGood + missing.text).setCount, 4u);

  const std::string noFinalEnd = kSet.substr(0, kSet.size() - 1);
  const MissingSets afterCut = setsMissingFrom(noFinalEnd, own);
  EXPECT_EQ(afterCut.text, "\n" + own);
  EXPECT_EQ(setsMissingFrom(kGood, kGood).count, 0u);
  EXPECT_EQ(setsMissingFrom(kGood, "").text, "");
}

}  // namespace
}  // namespace ky
