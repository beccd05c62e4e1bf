// SPDX-License-Identifier: GPL-3.0-or-later
// What the settings reader takes: values within their ranges, texts within
// their fields, the known values and no more, no control character, and
// never more of the file than its bound.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "station/settings_file.h"
#include "support/working_folder.h"

namespace ky {
namespace {

// A line of all 34 values, each one written (the last differs from its default).
std::vector<std::string> allValues() {
  StationSettings s = defaultSettings();
  s.elevationMaxDeg = 90;
  s.azimuthMaxDeg = 360;
  s.elevationSpeedDegS = 2.5f;
  std::vector<std::string> values;
  const std::string line = settingsLine(s);
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = line.find(',', from);
    values.push_back(line.substr(from, comma - from));
    if (comma == std::string::npos) return values;
    from = comma + 1;
  }
}

std::string lineOf(std::vector<std::string> values, int position = 0, const std::string& value = {}) {
  if (position > 0) values[std::size_t(position - 1)] = value;
  std::string line;
  for (const std::string& v : values) line += (line.empty() ? "" : ",") + v;
  return line + "\r\n";
}

class SettingsBounds : public ::testing::Test {
 protected:
  Status load(const std::string& content, StationSettings& s) {
    folder.put("ky_pz1.dat", content);
    return loadSettings(s, folder.path("ky_pz1.dat"));
  }
  Status load(const std::string& content) {
    StationSettings s;
    return load(content, s);
  }

  WorkingFolder folder;
  const std::vector<std::string> values = allValues();
};

TEST_F(SettingsBounds, TheLineOfAllValuesReads) {
  ASSERT_EQ(values.size(), 34u);
  StationSettings s;
  ASSERT_TRUE(load(lineOf(values), s).ok());
  EXPECT_EQ(s.elevationSpeedDegS, 2.5f);
}

// Each number just inside its range reads; just outside, the file is
// damaged and the failure names the value and the range.
TEST_F(SettingsBounds, ANumberOutsideItsRangeIsDamage) {
  const struct {
    int position;
    const char* inside;
    const char* outside;
    const char* range;
  } cases[] = {
      {1, "-90", "90.001", "-90...90"},       {2, "360", "-180.5", "-180...360"},
      {3, "-500", "100001", "-500...100000"}, {3, "100000", "1E+09", "-500...100000"},
      {6, "300000", "300000.001", "-300000...300000"}, {7, "-300000", "1E+12", "-300000...300000"},
      {9, "90", "90.5", "0...90"},            {10, "0", "-1", "0...360"},
      {11, "90", "-.5", "0...90"},            {12, "0", "120", "0...90"},
      {13, "360", "450", "0...360"},          {14, "0", "-180", "0...360"},
      {15, "90", "91", "0...90"},             {16, "100", "150", "0...100"},
      {17, "2", "0", "2...200"},              {17, "200", "400", "2...200"},
      {26, "-9750", "300001", "-300000...300000"}, {27, "144", "-1E+06", "-300000...300000"},
      {28, "-100000", "100000.5", "-100000...100000"}, {30, "0", "2", "0...1"},
      {31, ".9", "1", "-0.9...0.9"},          {32, "1", ".5", "1...180"},
      {33, ".1", "0", "0.1...90"},            {34, "90", "91", "0.1...90"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_TRUE(load(lineOf(values, c.position, c.inside)).ok()) << c.inside;
    const Status outside = load(lineOf(values, c.position, c.outside));
    ASSERT_FALSE(outside.ok()) << c.outside;
    EXPECT_EQ(settingsReadOf(outside), SettingsRead::Damaged);
    const std::string why = outside.failure->what;
    EXPECT_EQ(why.rfind("value " + std::to_string(c.position) + " (", 0), 0u) << why;
    EXPECT_NE(why.find(std::string(") is ") + c.outside + ", outside " + c.range), std::string::npos) << why;
    EXPECT_EQ(outside.failure->path, folder.path("ky_pz1.dat"));
  }
}

// With a rotator address (value 19, after the limits) the rotator's angles
// are in its own degrees.
TEST_F(SettingsBounds, ARotatorAddressWidensTheRotatorsRanges) {
  std::vector<std::string> linked = values;
  linked[18] = "\"localhost:4533\"";
  for (const auto& [position, value] : std::vector<std::pair<int, std::string>>{
           {9, "180"}, {10, "-180"}, {12, "180"}, {13, "-180"}, {14, "540"}}) {
    SCOPED_TRACE(position);
    EXPECT_FALSE(load(lineOf(values, position, value)).ok());
    EXPECT_TRUE(load(lineOf(linked, position, value)).ok());
  }
  EXPECT_FALSE(load(lineOf(linked, 14, "540.5")).ok());
  EXPECT_FALSE(load(lineOf(linked, 11, "91")).ok());  // the lower limit stays within 0 to 90
}

TEST_F(SettingsBounds, ATextLongerThanItsFieldIsDamage) {
  const struct {
    int position;
    std::size_t most;
  } cases[] = {{4, kNameBytes}, {5, kPathBytes}, {19, kAddressBytes}, {21, kAddressBytes},
               {22, kNameBytes}, {23, kNameListBytes}, {24, kPathBytes}, {29, kAddressBytes}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    // The address of value 19 must not make the rotator's values of this line wrong.
    StationSettings s;
    EXPECT_TRUE(load(lineOf(values, c.position, '"' + std::string(c.most, 'x') + '"'), s).ok());
    const Status longer = load(lineOf(values, c.position, '"' + std::string(c.most + 1, 'x') + '"'));
    ASSERT_FALSE(longer.ok());
    EXPECT_NE(longer.failure->what.find("is longer than " + std::to_string(c.most) + " bytes"), std::string::npos)
        << longer.failure->what;
  }
}

// NUL and the other control characters are no part of any value; after the
// line's end they are nothing of the settings.
TEST_F(SettingsBounds, AControlCharacterInTheLineIsDamage) {
  const std::string line = lineOf(values);
  const std::string body = line.substr(0, line.size() - 2);
  for (const std::string& damaged :
       {std::string("\"AO") + '\0' + "-40\"", std::string("\"AO\t40\""), std::string("\"AO\x7f\""),
        std::string("\"\x1b[2J\"")}) {
    SCOPED_TRACE(damaged);
    const Status read = load(lineOf(values, 4, damaged));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure->what, "value 4 (satelliteName) holds a control character");
  }
  EXPECT_FALSE(load(body + '\0' + "\r\n").ok());
  EXPECT_FALSE(load(lineOf(values, 3, std::string("10") + '\0')).ok());
  EXPECT_TRUE(load(line + std::string(1000, '\0')).ok());
  EXPECT_TRUE(load(line + "junk,\x01,more\r\n").ok());
  EXPECT_TRUE(load(body).ok()) << "a line without its CR LF";
  EXPECT_TRUE(load(body + "\n").ok());
}

TEST_F(SettingsBounds, ValuesAfterTheLastKnownOneAreDamage) {
  const std::string line = lineOf(values);
  const std::string body = line.substr(0, line.size() - 2);
  for (const std::string& more : {std::string(","), std::string(",7"), std::string(",\"x\""), std::string(10000, ',')}) {
    const Status read = load(body + more + "\r\n");
    ASSERT_FALSE(read.ok()) << more.substr(0, 10);
    EXPECT_EQ(read.failure->what, "more values than the 34 there are");
  }
  // One value per line: the same, and blank lines after the last are nothing.
  std::string perLine;
  for (const std::string& v : values) perLine += v + "\n";
  EXPECT_TRUE(load(perLine + "\n \r\n\n").ok());
  EXPECT_FALSE(load(perLine + "7\n").ok());
  EXPECT_FALSE(load(perLine + std::string(1, '\0')).ok());
}

// A line longer than any this program writes is no line of its own: of it
// only the first 18 values (that every reader has) are kept, as for any
// damage; the later ones take their defaults (10,000 values of "1" made the
// addresses "1" and the converters 1 MHz).
TEST_F(SettingsBounds, OfALineWithTooManyValuesOnlyTheFirst18AreKept) {
  const std::string eighteen = "36,-28,10,\"KYSAT-1\",\"keps.tle\",435.3,145.9,888,5,180,0,90,0,360,2,10,10,1";
  std::string ones;
  for (int i = 0; i < 10000; ++i) ones += ",1";
  StationSettings s;
  s.receiveConverterMHz = 7;  // held before the read: the file reaches that value
  Status read = load(eighteen + ones + "\r\n", s);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.failure->what, "more values than the 34 there are");
  EXPECT_EQ(s.rotatorAddress, "");
  EXPECT_EQ(s.elementsUrl, "");
  EXPECT_EQ(s.orbitModel, "");
  EXPECT_EQ(s.receiveConverterMHz, 0);
  EXPECT_EQ(s.radioCalibrationHz, 0);
  applyDefaultSettings(s);
  EXPECT_EQ(settingsLine(s), "65.05,25.5,10,\"AO-40\",\"nasa.all\",435.3,145.9,888,5,180,0,90,0,360,2,10,10,1");

  // All 34 values and one more: the same, whatever the 34 were.
  s = StationSettings{};
  read = load(lineOf(values).substr(0, lineOf(values).size() - 2) + ",7\r\n", s);
  ASSERT_FALSE(read.ok());
  applyDefaultSettings(s);
  EXPECT_EQ(s.elevationSpeedDegS, 6.0f) << "value 34 is at its default, not the 2.5 read";
  EXPECT_EQ(settingsLine(s), "65.05,25.5,10,\"AO-40\",\"nasa.all\",0,0,0,0,0,0,90,0,360,0,10,10,0");
}

// The fields read before the damaged value keep what was read, unless the
// program cannot use it; the others are as they were.
TEST_F(SettingsBounds, AKeptValueTheProgramCannotUseIsAtItsStartValue) {
  StationSettings s;
  s.favouriteSatellites = "as before";
  // The uplink of 1E+12 MHz and the elevation limit of 120 were read
  // before the damaged value 18.
  Status read = load("36,-28,10,\"KYSAT-1\",\"keps.tle\",-435.3,1E+12,888,5,180,0,120,0,360,2,10,10,x\r\n", s);
  EXPECT_EQ(read.failure->what, "value 18 (rotatorEnabled) is not a number: x");
  EXPECT_EQ(s.latitudeDeg, 36);
  EXPECT_EQ(s.satelliteName, "KYSAT-1");
  EXPECT_EQ(s.downlinkMHz, -435.3);
  EXPECT_EQ(s.uplinkMHz, 0);
  EXPECT_EQ(s.lptAddress, 888);
  EXPECT_EQ(s.restElevationDeg, 5);
  EXPECT_EQ(s.elevationMaxDeg, 0);
  EXPECT_EQ(s.azimuthMaxDeg, 360);
  EXPECT_EQ(s.favouriteSatellites, "as before");
  applyDefaultSettings(s);
  EXPECT_EQ(settingsLine(s), "65.05,25.5,10,\"AO-40\",\"nasa.all\",-435.3,0,888,5,180,0,0,0,360,2,10,10,0,\"\",\"\","
                             "\"\",\"\",\"as before\"");

  // A rotator's limits with its address kept: its own degrees. Without the
  // address (the damaged value) the port's converters could not take them.
  std::vector<std::string> linked = values;
  linked[18] = "\"localhost:4533\"";
  linked[13] = "450";
  s = StationSettings{};
  read = load(lineOf(linked, 25, '"' + std::string(kAddressBytes + 1, 'u') + '"'), s);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(s.rotatorAddress, "localhost:4533");
  EXPECT_EQ(s.azimuthMaxDeg, 450);
  EXPECT_EQ(s.transmittersUrl, "");
  EXPECT_EQ(s.beamwidthDeg, 30) << "a value after the damaged one reads as its default";
  s = StationSettings{};
  read = load(lineOf(linked, 19, '"' + std::string(kAddressBytes + 1, 'h') + '"'), s);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(s.rotatorAddress, "");
  EXPECT_EQ(s.azimuthMaxDeg, 0);

  // A value outside its range is the damaged one: those after it are not kept.
  s = StationSettings{};
  read = load(lineOf(values, 6, "1E+12"), s);
  EXPECT_EQ(read.failure->what, "value 6 (downlinkMHz) is 1E+12, outside -300000...300000");
  EXPECT_EQ(s.downlinkMHz, 0);
  EXPECT_EQ(s.azimuthMaxDeg, 0);
  EXPECT_EQ(s.latitudeDeg, 65.05f);
}

// However large the file, the reader takes no more than its bound: a good
// line followed by a gigabyte of NUL bytes (a sparse file here) reads at
// once, and a first line or a file of one value per line longer than the
// bound is damaged.
TEST_F(SettingsBounds, AGigabyteAfterTheLineCostsNothing) {
  constexpr off_t kGigabyte = off_t(1) << 30;
  const auto sparse = [&](const std::string& start) {
    folder.put("ky_pz1.dat", start);
    EXPECT_EQ(::truncate(folder.path("ky_pz1.dat").c_str(), kGigabyte), 0) << errno;
  };
  const auto bytesRead = [] {
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
      long long value = 0;
      io >> value;
      if (key == "rchar:") return value;
    }
    return -1LL;
  };
  const struct {
    std::string start;
    bool good;
    const char* why;
  } cases[] = {
      {lineOf(values), true, ""},
      {lineOf(values).substr(0, 20), false, "the first line is longer than 65536 bytes"},
      {"65.05\r\n", false, "a file of one value per line longer than 65536 bytes"},
      {"65.05,25.5,10,\"", false, "the first line is longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start.substr(0, 20));
    sparse(c.start);
    StationSettings s;
    const long long before = bytesRead();
    const Status read = loadSettings(s, folder.path("ky_pz1.dat"));
    const long long after = bytesRead();
    EXPECT_EQ(read.ok(), c.good);
    if (!c.good) {
      EXPECT_EQ(read.failure->what, c.why);
    }
    ASSERT_GE(before, 0) << "no /proc/self/io";
    EXPECT_LE(after - before, 128 * 1024) << "bytes read";
  }
  // Within the bound the same texts read.
  folder.put("ky_pz1.dat", lineOf(values, 23, '"' + std::string(kNameListBytes, 'n') + '"'));
  StationSettings s;
  EXPECT_TRUE(loadSettings(s, folder.path("ky_pz1.dat")).ok());
}

TEST_F(SettingsBounds, MissingAndUnreadableFilesSayWhy) {
  StationSettings s;
  Status read = loadSettings(s, folder.path("none.dat"));
  EXPECT_EQ(settingsReadOf(read), SettingsRead::Missing);
  EXPECT_EQ(settingsFailureReason(*read.failure), "no such file or directory");
  read = loadSettings(s, "/dev/zero");
  EXPECT_EQ(settingsReadOf(read), SettingsRead::Unreadable);
  EXPECT_EQ(settingsFailureReason(*read.failure), "not a regular file");
  read = loadSettings(s, folder.path("."));
  EXPECT_EQ(settingsReadOf(read), SettingsRead::Unreadable);
  EXPECT_EQ(settingsFailureReason(*read.failure), "is a directory");
  folder.put("empty.dat", "");
  read = loadSettings(s, folder.path("empty.dat"));
  EXPECT_EQ(read.failure->what, "the file holds no values");
  folder.put("short.dat", "1,2,3\r\n");
  read = loadSettings(s, folder.path("short.dat"));
  EXPECT_EQ(read.failure->what, "the file ends after value 3 (18 are needed)");
}

// Every value the table has no default for starts at 0 or empty, and that
// start is one the program can use: the reader's last resort for a kept
// value is always a good one.
TEST(SettingsTable, EveryStartValueIsUsable) {
  const StationSettings start;
  for (const SettingRow& row : settingsTable()) {
    if (std::holds_alternative<std::monostate>(row.defaultValue)) {
      EXPECT_TRUE(settingUsable(start, row)) << row.name;
    }
  }
  const StationSettings defaults = defaultSettings();
  for (const SettingRow& row : settingsTable()) EXPECT_TRUE(settingUsable(defaults, row)) << row.name;
}

}  // namespace
}  // namespace ky
