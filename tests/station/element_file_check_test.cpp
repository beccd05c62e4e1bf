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

const std::string kLine1 = "1 25544U 98067A   26355.50000000  .00016717  00000-0  10000-3 0  9992";
const std::string kLine2 = "2 25544  51.6400 120.0000 0001234  95.0000 265.0000 15.50000000500004";

TEST(ElementLine, ChecksumCountsDigitsAndMinusSigns) {
  EXPECT_TRUE(isElementLine(kLine1, '1'));
  EXPECT_TRUE(isElementLine(kLine2, '2'));
  EXPECT_FALSE(isElementLine(kLine1, '2'));
  // "-" counts 1: the "00000-0" of line 1 is part of its sum.
  std::string minusGone = kLine1;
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
  EXPECT_EQ(check.failure, GetParam().failure);
}

const std::string kGood = fixture("fresh_elements.txt");

INSTANTIATE_TEST_SUITE_P(
    Bodies, CheckBody,
    testing::Values(
        BodyCase{"crlf", kGood, 3, ""},
        BodyCase{"lf", "ISS\n" + kLine1 + "\n" + kLine2 + "\n", 1, ""},
        BodyCase{"no final line end", "ISS\n" + kLine1 + "\n" + kLine2, 1, ""},
        BodyCase{"trailer and blanks", "header\n\nISS\n" + kLine1 + "\n" + kLine2 + "\nend of file\n\n", 1, ""},
        BodyCase{"empty", "", 0, "not an element file"},
        BodyCase{"html", "<!DOCTYPE html>\n<html><body>Not here</body></html>\n", 0, "not an element file"},
        BodyCase{"no name lines", kLine1 + "\n" + kLine2 + "\n" + kLine1 + "\n" + kLine2 + "\n", 0,
                 "not an element file"},
        BodyCase{"bad checksum", "ISS\n" + kLine1 + "\n" + kLine2.substr(0, 68) + "7\n", 0, "not an element file"},
        BodyCase{"lines too short", "ISS\n" + kLine1.substr(0, 60) + "\n" + kLine2.substr(0, 60) + "\n", 0,
                 "not an element file"},
        BodyCase{"cut after line 1", kGood.substr(0, kGood.rfind("2 27607")), 2, "element file cut short"},
        BodyCase{"cut inside line 2", kGood.substr(0, kGood.size() - 20), 2, "element file cut short"},
        BodyCase{"cut inside a name", kGood.substr(0, kGood.find("SO-50") + 3), 2, "element file cut short"}),
    [](const testing::TestParamInfo<BodyCase>& info) {
      std::string name;
      for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(HoldsSatellite, UsesTheReadersNameRule) {
  EXPECT_TRUE(holdsSatellite(kGood, "ISS (ZARYA)"));
  EXPECT_TRUE(holdsSatellite(kGood, "AO-4")) << "a name may be cut";
  EXPECT_FALSE(holdsSatellite(kGood, "")) << "the empty name selects nothing";
  EXPECT_FALSE(holdsSatellite(kGood, "iss")) << "capitals count";
  EXPECT_FALSE(holdsSatellite(kGood, "ISS (ZARYA) ")) << "so does a trailing blank";
  EXPECT_FALSE(holdsSatellite(kGood, "FO-29"));
  // Element lines are never name lines.
  EXPECT_FALSE(holdsSatellite(kGood, "1 2"));
  EXPECT_FALSE(holdsSatellite(kGood, "2 "));
  // A two-line body holds its sets by catalogue number.
  EXPECT_TRUE(holdsSatellite(kLine1 + "\n" + kLine2 + "\n", "25544"));
  EXPECT_FALSE(holdsSatellite(kLine1 + "\n" + kLine2 + "\n", "25545"));
  // A name line whose element lines are damaged is no set.
  EXPECT_FALSE(holdsSatellite("ISS\n" + kLine1 + "\n" + kLine2.substr(0, 60) + "\n", "ISS"));
}

}  // namespace
}  // namespace ky
