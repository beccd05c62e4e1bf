// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace ky {
namespace {

const std::string kSmall = std::string(KY_TEST_DATA) + "/elements/small.txt";  // CR LF
const std::string kSmallLf = std::string(KY_TEST_DATA) + "/elements/small_lf.txt";
// The three-line form with "0 " before each name; the plain two-line form
// with no name lines. Both begin with a byte-order mark.
const std::string kThreeLineZero = std::string(KY_TEST_DATA) + "/elements/three_line_zero.txt";
const std::string kTwoLine = std::string(KY_TEST_DATA) + "/elements/two_line.txt";

StationSettings lookingFor(const std::string& name, const std::string& file = kSmall) {
  StationSettings s;
  s.satelliteName = name;
  s.elementFileName = file;
  return s;
}

TEST(ElementReader, ReadsTheColumnsOfTheFirstMatchingEntry) {
  ElementSet e;
  ASSERT_EQ(loadElementSet(lookingFor("AO-40"), e), LoadResult::Loaded);
  EXPECT_EQ(e.catalogNumber, 26609);
  EXPECT_EQ(e.epochPacked, 1123.45678901);
  EXPECT_EQ(e.epochYear, 2001);
  EXPECT_NEAR(e.epochDay, 123.4568, 0.00005);  // seven digits are all a float holds
  EXPECT_EQ(e.epochDay, float(123.45678901));
  EXPECT_EQ(e.decayRevPerDay2, 0.00000123f);
  EXPECT_EQ(e.elementSetNumber, 999);
  EXPECT_EQ(e.inclinationDeg, 6.4142f);
  EXPECT_EQ(e.raanDeg, 123.4567f);
  EXPECT_EQ(e.eccentricity, 0.797f);
  EXPECT_EQ(e.argPerigeeDeg, 210.1234f);
  EXPECT_EQ(e.meanAnomalyDeg, 12.3456f);
  EXPECT_EQ(e.meanMotionRevPerDay, 1.26966543f);
  EXPECT_EQ(e.epochOrbit, 12345);
}

// Which entry a name finds, told by its catalogue number (0: not found).
struct NameCase {
  const char* name;
  float catalogNumber;
};

TEST(ElementReader, NamesArePrefixesComparedCaseSensitivelyInFileOrder) {
  const std::vector<NameCase> cases = {
      {"AO-40", 26609},       // the first of two entries beginning so
      {"AO-40 L", 33333},     //
      {"AO-40 ", 26609},      // the blank is matched by the file
      {"", 0},                // an empty name selects nothing
      {"   ", 0},             //
      {"ISS", 25544},         //
      {"Sun", 22222},         // searched in the file, not the sun
      {"ao-40", 0},           //
      {"OLD-99 ", 0},         // a trailing blank the file lacks
      {"LAST-ENTRY", 0},      // second-to-last line: line 2 missing
      {"1 99999", 0},         // last line
      {"NO SUCH SAT", 0},
      {"1 25544", 0},         // element lines are never name lines
      {"1 2", 0},             //
      {"2 ", 0},              //
      {"2 25544", 0},         //
      {"25544", 25544},       // the catalogue number on line 1
      {"26609", 26609},       //
      {"33333", 33333},       //
      {"12345", 0},           // a number no set carries, and no name
  };
  for (const NameCase& c : cases) {
    ElementSet e;
    const LoadResult result = loadElementSet(lookingFor(c.name), e);
    EXPECT_EQ(result, c.catalogNumber == 0 ? LoadResult::NotFound : LoadResult::Loaded) << '"' << c.name << '"';
    EXPECT_EQ(e.catalogNumber, c.catalogNumber) << '"' << c.name << '"';
  }
}

// Which set a satellite finds in the two fixtures, told by its inclination
// (0: not found), and the name the screens then show.
struct FindCase {
  const char* satellite;
  const std::string* file;
  float inclinationDeg;
  const char* nameShown;
  bool byNumber;
};

TEST(ElementReader, FindsByNameWithoutTheZeroAndByCatalogueNumber) {
  const std::vector<FindCase> cases = {
      {"ISS", &kThreeLineZero, 51.64f, "ISS (ZARYA)", false},       // "0 " is no part of the name
      {"ISS (ZARYA)", &kThreeLineZero, 51.64f, "ISS (ZARYA)", false},
      {"0 ISS", &kThreeLineZero, 51.64f, "ISS (ZARYA)", false},     // nor is it in the way
      {"AO-7", &kThreeLineZero, 101.99f, "AO-7", false},
      {"ZARYA", &kThreeLineZero, 0, "", false},                     // names are found by their start
      {"iss", &kThreeLineZero, 0, "", false},
      {"25544", &kThreeLineZero, 51.64f, "ISS (ZARYA)", true},
      {"07530", &kThreeLineZero, 101.99f, "AO-7", true},
      {"7530", &kThreeLineZero, 101.99f, "AO-7", true},             // the number, not its digits
      {"1", &kThreeLineZero, 51.63f, "1KUNS-PF", false},            // no set 1: then a name
      {"1 25544", &kThreeLineZero, 0, "", false},
      {"25544", &kTwoLine, 51.64f, "", true},                       // right after the byte-order mark
      {"A0000", &kTwoLine, 98.0f, "", true},                        // the five-character form
      {"100000", &kTwoLine, 98.0f, "", true},                       // the same number
      {"5", &kTwoLine, 34.25f, "", true},
      {"00005", &kTwoLine, 34.25f, "", true},
      {"B0000", &kTwoLine, 0, "", false},
      {"ISS", &kTwoLine, 0, "", false},                             // no name lines at all
      {"1 ", &kTwoLine, 0, "", false},
      {"2 ", &kTwoLine, 0, "", false},
      {"", &kTwoLine, 0, "", false},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.satellite + "\" in " + *c.file);
    const std::optional<FoundSet> found = readElementSet(*c.file, c.satellite);
    ElementSet loaded;
    const LoadResult result = loadElementSet(lookingFor(c.satellite, *c.file), loaded);
    if (c.inclinationDeg == 0) {
      EXPECT_FALSE(found.has_value());
      EXPECT_EQ(result, LoadResult::NotFound);
      continue;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->elements.inclinationDeg, c.inclinationDeg);
    EXPECT_EQ(found->elements.name, c.nameShown);
    EXPECT_EQ(found->lines.foundByNumber, c.byNumber);
    EXPECT_EQ(found->lines.line1.substr(0, 2), "1 ");
    EXPECT_EQ(result, LoadResult::Loaded);
    EXPECT_EQ(loaded.inclinationDeg, c.inclinationDeg);
    EXPECT_EQ(loaded.name, c.nameShown);
  }
}

TEST(ElementReader, CatalogueNumbersInBothForms) {
  const std::vector<std::pair<std::string, std::optional<long>>> cases = {
      {"25544", 25544}, {"5", 5},       {"00005", 5},     {"A0000", 100000}, {"H9999", 179999},
      {"J0000", 180000}, {"Z9999", 339999}, {"339999", 339999}, {"I0000", std::nullopt},
      {"O1234", std::nullopt}, {"a0000", std::nullopt}, {"A000", std::nullopt}, {"1234567", std::nullopt},
      {"", std::nullopt}, {" 25544", std::nullopt}, {"25544U", std::nullopt}, {"AO-40", std::nullopt},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(catalogueNumberOf(text), number) << '"' << text << '"';
}

TEST(ElementReader, ScalesEccentricityAndAddsTheCentury) {
  ElementSet iss, old, sunLike;
  ASSERT_EQ(loadElementSet(lookingFor("ISS"), iss), LoadResult::Loaded);
  EXPECT_EQ(iss.eccentricity, 0.0001234f);
  ASSERT_EQ(loadElementSet(lookingFor("OLD-99"), old), LoadResult::Loaded);
  EXPECT_EQ(old.epochYear, 2099);
  EXPECT_EQ(old.epochDay, 365.25f);
  EXPECT_EQ(old.decayRevPerDay2, -0.0000001f);
  // Lines without checksums and with trailing blanks cut.
  ASSERT_EQ(loadElementSet(lookingFor("Sun"), sunLike), LoadResult::Loaded);
  EXPECT_EQ(sunLike.meanMotionRevPerDay, 0.00273791f);
  EXPECT_EQ(sunLike.elementSetNumber, 1);
  EXPECT_EQ(sunLike.epochOrbit, 0);
}

TEST(ElementReader, LineFeedOnlyFilesReadTheSame) {
  for (const char* name : {"AO-40", "Sun", "OLD-99"}) {
    const auto crlf = findElementLines(kSmall, name);
    const auto lf = findElementLines(kSmallLf, name);
    ASSERT_TRUE(crlf && lf) << name;
    EXPECT_EQ(crlf->nameLine, lf->nameLine);
    EXPECT_EQ(crlf->line1, lf->line1);
    EXPECT_EQ(crlf->line2, lf->line2);
    EXPECT_EQ(crlf->line2.back(), lf->line2.back());
    EXPECT_NE(lf->line1.back(), '\r');
  }
}

TEST(ElementReader, SunNamesUseTheSunWithoutOpeningAFile) {
  ElementSet e;
  e.catalogNumber = 7;
  e.elementSetNumber = 8;
  e.epochPacked = 9.5;
  e.decayRevPerDay2 = 1;
  EXPECT_EQ(loadElementSet(lookingFor("SUN", "/no/such/file"), e), LoadResult::SunTarget);
  EXPECT_EQ(e.catalogNumber, 7);
  EXPECT_EQ(e.elementSetNumber, 8);
  EXPECT_EQ(e.epochPacked, 9.5);
  EXPECT_EQ(e.decayRevPerDay2, 0);
  EXPECT_EQ(e.epochYear, 1995);
  EXPECT_EQ(e.meanMotionRevPerDay, 0.0027379093f);
  EXPECT_EQ(loadElementSet(lookingFor("sun", "/no/such/file"), e), LoadResult::SunTarget);
  EXPECT_TRUE(isSunName("SUN"));
  EXPECT_FALSE(isSunName("Sun"));
  EXPECT_FALSE(isSunName("SUN "));
}

TEST(ElementReader, AFailedLoadLeavesTheElementSetAsItWas) {
  ElementSet e;
  ASSERT_EQ(loadElementSet(lookingFor("ISS"), e), LoadResult::Loaded);
  const ElementSet before = e;
  for (const StationSettings& s : {lookingFor("AO-40", "/no/such/file"), lookingFor("LAST-ENTRY"),
                                   lookingFor("ao-40"), lookingFor("AO-40", KY_TEST_DATA) /* a folder */}) {
    EXPECT_EQ(loadElementSet(s, e), LoadResult::NotFound) << s.elementFileName;
    EXPECT_EQ(e.catalogNumber, before.catalogNumber);
    EXPECT_EQ(e.meanMotionRevPerDay, before.meanMotionRevPerDay);
    EXPECT_EQ(e.epochDay, before.epochDay);
  }
}

// Column text -> value, through the mean-motion columns 53 to 63.
TEST(ElementReader, AFieldWithoutANumberIsZero) {
  const std::string head = "2 00001  10.0000  20.0000 0000000  30.0000  40.0000 ";
  const std::vector<std::pair<std::string, float>> cases = {
      {"15.50000000", 15.5f}, {"   -2.5    ", -2.5f}, {" 1.5e1     ", 15.0f}, {"   abc     ", 0.0f},
      {"   nan     ", 0.0f},  {"   inf     ", 0.0f},  {"   .       ", 0.0f},  {"           ", 0.0f},
      {"", 0.0f},
  };
  for (const auto& [text, value] : cases) {
    const ElementSet e = parseElementLines("", head + text);
    EXPECT_EQ(e.meanMotionRevPerDay, value) << '"' << text << '"';
    EXPECT_EQ(e.inclinationDeg, 10.0f);
  }
  const ElementSet empty = parseElementLines("1", "2");
  EXPECT_EQ(empty.catalogNumber, 0);
  EXPECT_EQ(empty.epochYear, 2000);
  EXPECT_EQ(empty.eccentricity, 0);
}

TEST(ElementReader, JunkBytesAndLongLinesUpToTheLimitAreJustLines) {
  const std::string path = testing::TempDir() + "/ky_junk_elements.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string("\0\xff\x01\r\r\n", 6);
    out << std::string(1024 * 1024, 'X') << '\n';  // one line of exactly 1 MiB
    std::ifstream small(kSmall, std::ios::binary);
    out << small.rdbuf();
  }
  ElementSet e;
  EXPECT_EQ(loadElementSet(lookingFor("ISS", path), e), LoadResult::Loaded);
  EXPECT_EQ(e.catalogNumber, 25544);
  // The long line is followed by no element lines: no name line.
  EXPECT_EQ(loadElementSet(lookingFor("XXXXX", path), e), LoadResult::NotFound);
  std::remove(path.c_str());
}

// A line with a control character is no name line: its set is found only by
// its number, and shows no name.
TEST(ElementReader, ANameLineWithAControlCharacterIsNoName) {
  const std::string path = testing::TempDir() + "/ky_control_name.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string("ISS\0 (ZARYA)\r\n", 14)
        << "1 25544U 98067A   26300.50000000  .00016717  00000-0  10000-3 0  9992\r\n"
        << "2 25544  51.6400 100.0000 0001234  95.0000 265.0000 15.50000000500002\r\n";
  }
  ElementSet e;
  EXPECT_EQ(loadElementSet(lookingFor("ISS", path), e), LoadResult::NotFound);
  ASSERT_EQ(loadElementSet(lookingFor("25544", path), e), LoadResult::Loaded);
  EXPECT_EQ(e.name, "");
  std::remove(path.c_str());
}

// A line longer than any element line ends the search: the entries after it
// are not looked at, as a stream without line ends would never end.
TEST(ElementReader, ALineOverOneMebibyteEndsTheSearchAsNotFound) {
  const std::string path = testing::TempDir() + "/ky_endless_line.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string(1024 * 1024 + 1, 'X') << '\n';
    std::ifstream small(kSmall, std::ios::binary);
    out << small.rdbuf();
  }
  ElementSet e;
  EXPECT_EQ(loadElementSet(lookingFor("ISS", path), e), LoadResult::NotFound);
  EXPECT_FALSE(findElementLines(path, "XXXXX"));
  std::remove(path.c_str());
}

// Runs `search` on a thread; when it has not come back after a few seconds,
// `release` is called to unblock it, and the test fails.
template <typename Search, typename Release>
void expectPromptReturn(Search search, Release release) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  std::thread worker([&] {
    search();
    done.set_value();
  });
  if (finished.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the search did not return";
    release();
    if (finished.wait_for(std::chrono::seconds(5)) != std::future_status::ready) std::abort();
  }
  worker.join();
}

TEST(ElementReader, APipeOrADeviceIsNotFoundAtOnce) {
  const std::string fifo = testing::TempDir() + "/ky_elements_fifo";
  std::remove(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ElementSet e;
  LoadResult result = LoadResult::Loaded;
  // No writer ever opens the pipe: a plain open would wait for one.
  expectPromptReturn([&] { result = loadElementSet(lookingFor("ISS", fifo), e); },
                     [&] { ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)); });
  EXPECT_EQ(result, LoadResult::NotFound);
  std::remove(fifo.c_str());

  // /dev/zero never ends a line; /dev/null is empty but no element file.
  for (const char* device : {"/dev/zero", "/dev/null"}) {
    std::optional<ElementLines> lines;
    expectPromptReturn([&] { lines = findElementLines(device, ""); }, [] {});
    EXPECT_FALSE(lines) << device;
  }
}

}  // namespace
}  // namespace ky
