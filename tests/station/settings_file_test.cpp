// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/error_text.h"
#include "station/megahertz_text.h"
#include "support/oulu_station.h"
#include "support/without_file_rights.h"
#include "support/working_folder.h"
#include "support/write_faults.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so every test starts with its own folder_
// and no settings file. The helpers default to ky_pz1.dat, the file that plays the settings file
// throughout.
class SettingsFolder : public ::testing::Test {
 protected:
  std::string path(const std::string& name = "ky_pz1.dat") const { return folder_.path(name); }
  // Content comes first here, the reverse of WorkingFolder::put, so that the name can be left out.
  // Both are strings, so swapped arguments would still compile.
  void put(const std::string& content, const std::string& name = "ky_pz1.dat") const { folder_.put(name, content); }
  std::string contentOf(const std::string& name = "ky_pz1.dat") const { return folder_.contentOf(name); }

  WorkingFolder folder_;
};

// Fields that the defaults leave alone print as the 0 they start with, so the full line comes out
// right only from a fresh record.
TEST(SettingsLine, DefaultsOverZeroRecordGiveTheKnownLine) {
  StationSettings settings;
  applyDefaultSettings(settings);
  EXPECT_EQ(settingsLine(settings), kDefaultSettingsLine);
}

TEST_F(SettingsFolder, EveryFieldSurvivesWriteAndRead) {
  StationSettings written;
  written.latitudeDeg = -33.87f;
  written.longitudeDeg = -151.21f;
  written.heightM = 99999.5f;
  written.satelliteName = "AO-7, mode B";
  written.elementFileName = "/tmp/keps,new.txt";
  written.downlinkMHz = 145.95;
  written.uplinkMHz = -435.5f;
  written.lptAddress = 53264;  // a plug-in card
  written.restElevationDeg = 1e-8f;
  written.restAzimuthDeg = 0.5f;
  written.elevationMinDeg = 0.0001234f;
  written.elevationMaxDeg = 89.99999f;
  written.azimuthMinDeg = 123.4567f;
  written.azimuthMaxDeg = 359.9f;
  written.rotatorStepDeg = 2.5f;
  written.dopplerStepHz = 33.33333f;
  written.meterSpanKHz = 200;
  written.rotatorEnabled = 5;
  ASSERT_EQ(writeSettings(written, path()).text(), "");
  EXPECT_EQ(contentOf(),
            "-33.87,-151.21,99999.5,\"AO-7, mode B\",\"/tmp/keps,new.txt\",145.95,-435.5,53264,1E-08,.5,"
            ".0001234,89.99999,123.4567,359.9,2.5,33.33333,200,5\r\n");

  StationSettings read;
  ASSERT_TRUE(readSettings(read, path()));
  EXPECT_EQ(read.latitudeDeg, written.latitudeDeg);
  EXPECT_EQ(read.longitudeDeg, written.longitudeDeg);
  EXPECT_EQ(read.heightM, written.heightM);
  EXPECT_EQ(read.satelliteName, written.satelliteName);
  EXPECT_EQ(read.elementFileName, written.elementFileName);
  EXPECT_EQ(read.downlinkMHz, written.downlinkMHz);
  EXPECT_EQ(read.uplinkMHz, written.uplinkMHz);
  EXPECT_EQ(read.lptAddress, written.lptAddress);
  EXPECT_EQ(read.restElevationDeg, written.restElevationDeg);
  EXPECT_EQ(read.restAzimuthDeg, written.restAzimuthDeg);
  EXPECT_EQ(read.elevationMinDeg, written.elevationMinDeg);
  EXPECT_EQ(read.elevationMaxDeg, written.elevationMaxDeg);
  EXPECT_EQ(read.azimuthMinDeg, written.azimuthMinDeg);
  EXPECT_EQ(read.azimuthMaxDeg, written.azimuthMaxDeg);
  EXPECT_EQ(read.rotatorStepDeg, written.rotatorStepDeg);
  EXPECT_EQ(read.dopplerStepHz, written.dopplerStepHz);
  EXPECT_EQ(read.meterSpanKHz, written.meterSpanKHz);
  EXPECT_EQ(read.rotatorEnabled, written.rotatorEnabled);
}

// Port addresses run from 0 to 65535. A file written when the address was a
// 16-bit signed number holds a card's address as a negative number: it is
// the same port, and it is written back as the operator types it.
TEST_F(SettingsFolder, PortAddressesReadUpTo65535AndNegativeOnesAsTheSamePort) {
  // A negative address is read by adding 65536: -12272 gives 53264 and -1 gives 65535. The
  // exponent form 5.3264E+04 is accepted as the same whole number.
  const struct {
    const char* text;
    std::uint16_t address;
    const char* written;
  } cases[] = {{"0", 0, "0"},           {"888", 888, "888"},       {"53264", 53264, "53264"},
               {"65535", 65535, "65535"}, {"-12272", 53264, "53264"}, {"-1", 65535, "65535"},
               {"-32768", 32768, "32768"}, {"5.3264E+04", 53264, "53264"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Seven values stand before the address and ten after it, which makes it the eighth of the 18
    // required values.
    put(std::string("65.05,25.5,10,\"AO-40\",\"nasa.all\",0,0,") + c.text + ",0,0,0,0,0,0,0,10,10,0\r\n");
    StationSettings s;
    ASSERT_TRUE(readSettings(s, path()));
    EXPECT_EQ(s.lptAddress, c.address);
    EXPECT_EQ(settingsLine(s), std::string("65.05,25.5,10,\"AO-40\",\"nasa.all\",0,0,") + c.written +
                                   ",0,0,0,0,0,0,0,10,10,0");
  }
}

TEST_F(SettingsFolder, OneValuePerLineWithLfOrCrLfReadsLikeOneLine) {
  const std::string values[] = {"60.5", "-1.25", "3", "\"sun\"", "\"my, keps\"", "145.9", "-435.5",
                                "888", "10", "180", "0", "90", "0", "360", "1.5", "20", "1E+01", "1"};
  for (const char* end : {"\n", "\r\n"}) {
    std::string content;
    for (const std::string& v : values) content += v + end;
    content += std::string("\"localhost:4533\"") + end + "\"\"" + end + "\"file:///keps\"" + end;
    content += std::string("\"SGP4\"") + end + "\"ISS (ZARYA),AO-7\"" + end;
    put(content);
    StationSettings s;
    ASSERT_TRUE(readSettings(s, path())) << "line end " << (end[0] == '\r' ? "CR LF" : "LF");
    EXPECT_EQ(settingsLine(s),
              "60.5,-1.25,3,\"sun\",\"my, keps\",145.9,-435.5,888,10,180,0,90,0,360,1.5,20,10,1,"
              "\"localhost:4533\",\"\",\"file:///keps\",\"SGP4\",\"ISS (ZARYA),AO-7\"");
  }
  put("60.5,-1.25,3,sun,my keps ,145.9,-435.5,888,10,180,0,90,0,360,1.5,20,10,1\n");
  StationSettings unquoted;
  ASSERT_TRUE(readSettings(unquoted, path()));
  EXPECT_EQ(unquoted.satelliteName, "sun");
  EXPECT_EQ(unquoted.elementFileName, "my keps");

  // An unquoted value runs to its comma, a double quote inside included.
  put("60.5,-1.25,3,AO\"40,na\"sa.all,145.9,-435.5,888,10,180,0,90,0,360,1.5,20,10,1\n");
  StationSettings withQuote;
  ASSERT_TRUE(readSettings(withQuote, path()));
  EXPECT_EQ(withQuote.satelliteName, "AO\"40");
  EXPECT_EQ(withQuote.elementFileName, "na\"sa.all");
}

// The five values that were read are exactly ones the defaults always overwrite, so nothing of the
// broken file remains in the line.
TEST_F(SettingsFolder, FileWithFiveValuesFailsAndDefaultsReplaceWhatWasRead) {
  put("1,2,3,\"X\",\"y.txt\"\r\n");
  StationSettings s;
  EXPECT_FALSE(readSettings(s, path()));
  applyDefaultSettings(s);
  EXPECT_EQ(settingsLine(s), kDefaultSettingsLine);
}

// After a break at the ninth value, the defaults put back the first five fields, but 145.9, 435.1,
// 888 and 7 stay as read. The fields never reached show their defaults or 0.
TEST_F(SettingsFolder, FieldsReadBeforeTheBreakAreKept) {
  put("1,2,3,\"X\",\"y.txt\",145.9,435.1,888,7\r\n");
  StationSettings s;
  EXPECT_FALSE(readSettings(s, path()));
  applyDefaultSettings(s);
  EXPECT_EQ(settingsLine(s), "65.05,25.5,10,\"AO-40\",\"nasa.all\",145.9,435.1,888,7,0,0,0,0,0,0,10,10,0");
}

TEST_F(SettingsFolder, DamagedValueFailsTheRead) {
  const std::string good[] = {"60.5", "-1.25", "3", "\"AO-7\"", "\"nasa.all\"", "145.9", "-435.5",
                              "888", "10", "180", "0", "90", "0", "360", "1.5", "20", "10", "1"};
  struct Case {
    // Counted from 1 in file order, so the value it replaces is good[field - 1].
    int field;
    const char* value;
  };
  // The numbers 65536 and -32769 lie just outside what a port address may be, and 1e39 is beyond
  // the largest 32-bit float, about 3.4e38. A number in quotes is refused, and so is a name that
  // lacks its closing quote or has text after it. 1e9 is a proper number but too large for fields
  // 8 and 18.
  const Case cases[] = {{3, "abc"},    {3, "12x"},     {3, ""},        {1, "1.2.3"},  {6, "1e"},
                        {6, "--1"},    {6, "\"145\""}, {8, "65536"},   {8, "-32769"}, {8, "1e9"}, {18, "1e9"},   {2, "1e39"},
                        {4, "\"AO-7"}, {4, "\"AO\"7"}, {1, "."},      {1, "+"}};
  for (const Case& c : cases) {
    std::string content;
    // One value is swapped at a time in an otherwise good line, so a failed read can only come
    // from that value. An empty value leaves two commas side by side.
    for (int i = 1; i <= 18; ++i) content += std::string(i > 1 ? "," : "") + (i == c.field ? c.value : good[i - 1]);
    put(content + "\r\n");
    StationSettings s;
    EXPECT_FALSE(readSettings(s, path())) << "field " << c.field << " = " << c.value;
  }
}

TEST_F(SettingsFolder, MissingFileOrFolderFailsTheRead) {
  StationSettings s;
  EXPECT_FALSE(readSettings(s, path()));
  // On Linux a folder can be opened for reading and fails only when it is read, so a successful
  // open does not prove that there is a file.
  fs::create_directory(path());
  EXPECT_FALSE(readSettings(s, path()));
}

TEST_F(SettingsFolder, WriteReplacesTheWholeOldFile) {
  put(std::string(500, 'x') + "\r\n");
  StationSettings s;
  applyDefaultSettings(s);
  ASSERT_EQ(writeSettings(s, path()).text(), "");
  EXPECT_EQ(contentOf(), std::string(kDefaultSettingsLine) + "\r\n");
  EXPECT_FALSE(fs::exists(path("ky_pz1.dat.new")));
}

TEST_F(SettingsFolder, FailedWriteKeepsTheOldFileAndSaysWhy) {
  const std::string old = "old settings\r\n";
  put(old);
  StationSettings s;
  applyDefaultSettings(s);
  Status written = success();
  {
    const FileSizeLimit fullDisk(8);  // the new file cannot be written whole
    written = writeSettings(s, path());
  }
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.failure->errorNumber, EFBIG);
  EXPECT_EQ(written.failure->path, path());
  const std::string reason = plainFailureText(*written.failure);
  EXPECT_EQ(reason, "cannot write " + path() + ": file too large");
  EXPECT_FALSE(fs::exists(path("ky_pz1.dat.new")));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1) << "no file left";
  // The operator's file is named, not the one the program works with.
  EXPECT_NE(reason.find("ky_pz1.dat: "), std::string::npos) << reason;
  EXPECT_EQ(reason.find(".new"), std::string::npos) << reason;
  EXPECT_EQ(contentOf(), old);
}

TEST_F(SettingsFolder, WriteOverAFolderOrIntoAFileFails) {
  StationSettings s;
  applyDefaultSettings(s);
  fs::create_directory(path());
  EXPECT_NE(writeSettings(s, path()).text(), "");
  EXPECT_TRUE(fs::is_directory(path()));
  EXPECT_FALSE(fs::exists(path("ky_pz1.dat.new")));

  put("a file, not a folder", "plain");
  EXPECT_NE(writeSettings(s, path("plain") + "/ky_pz1.dat").text(), "");
  EXPECT_EQ(contentOf("plain"), "a file, not a folder");
}


// Values 19 to 23 come and go together: a file without them reads as
// none set and is written back with its 18 values; a file written before the
// later ones existed (20, 21 or 22 values) keeps what it has, the rest empty.
TEST_F(SettingsFolder, OptionalValuesAreReadWhenPresentAndWrittenOnlyWhenOneIsSet) {
  const std::string eighteen = "60.5,-1.25,3,\"sun\",\"nasa.all\",145.9,-435.5,888,10,180,0,90,0,360,1.5,20,10,1";
  struct Case {
    const char* what;
    std::string tail;
    std::vector<std::string> values;  // 19 to 23
    std::string writtenTail;
  } cases[] = {
      {"18 values", "", {"", "", "", "", ""}, ""},
      {"20 values", ",\"localhost:4533\",\"1 none\"", {"localhost:4533", "1 none", "", "", ""},
       ",\"localhost:4533\",\"1 none\",\"\",\"\",\"\""},
      {"21 values", ",\"\",\"\",\"http://127.0.0.1:8/amateur.txt\"", {"", "", "http://127.0.0.1:8/amateur.txt", "", ""},
       ",\"\",\"\",\"http://127.0.0.1:8/amateur.txt\",\"\",\"\""},
      {"22 values", ",\"\",\"\",\"\",\"SGP4\"", {"", "", "", "SGP4", ""}, ",\"\",\"\",\"\",\"SGP4\",\"\""},
      {"23 values", ",\"\",\"\",\"\",\"\",\"ISS (ZARYA),AO-7,SO-50\"", {"", "", "", "", "ISS (ZARYA),AO-7,SO-50"},
       ",\"\",\"\",\"\",\"\",\"ISS (ZARYA),AO-7,SO-50\""},
      {"23 empty values", ",\"\",\"\",\"\",\"\",\"\"", {"", "", "", "", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(eighteen + c.tail + "\r\n");
    StationSettings s;
    s.rotatorAddress = "stale";
    s.favouriteSatellites = "stale";
    ASSERT_TRUE(readSettings(s, path()));
    EXPECT_EQ((std::vector<std::string>{s.rotatorAddress, s.radioAddress, s.elementsUrl, s.orbitModel,
                                        s.favouriteSatellites}),
              c.values);
    EXPECT_EQ(settingsLine(s), eighteen + c.writtenTail);
    ASSERT_EQ(writeSettings(s, path()).text(), "");
    StationSettings again;
    ASSERT_TRUE(readSettings(again, path()));
    EXPECT_EQ(settingsLine(again), settingsLine(s));
  }
}

// Values 24 to 34 read as their defaults when the file ends before them, and
// each is written only when it or a later one differs from its default.
TEST_F(SettingsFolder, LaterValuesHaveDefaultsAndAreWrittenUpToTheLastOneSet) {
  const std::string eighteen = "60.5,-1.25,3,\"sun\",\"nasa.all\",145.9,-435.5,888,10,180,0,90,0,360,1.5,20,10,1";
  const std::string fiveEmpty = ",\"\",\"\",\"\",\"\",\"\"";
  put(eighteen + ",\"\",\"\",\"\",\"SGP4\",\"\"\r\n");
  StationSettings s;
  s.aosTones = 0;
  s.beamwidthDeg = 5;
  ASSERT_TRUE(readSettings(s, path()));
  EXPECT_EQ(s.aosTones, 1);
  EXPECT_EQ(s.beamwidthDeg, 30);
  EXPECT_EQ(s.azimuthSpeedDegS, 6);
  EXPECT_EQ(s.elevationSpeedDegS, 6);
  EXPECT_EQ(s.receiveConverterMHz, 0);
  EXPECT_EQ(s.transmittersFile, "");
  EXPECT_EQ(settingsLine(s), eighteen + ",\"\",\"\",\"\",\"SGP4\",\"\"");

  struct Case {
    const char* what;
    void (*change)(StationSettings&);
    std::string writtenTail;
  } cases[] = {
      {"value 24", [](StationSettings& x) { x.transmittersFile = "sats.json"; }, fiveEmpty + ",\"sats.json\""},
      {"value 26 to the hertz", [](StationSettings& x) { x.receiveConverterMHz = -9750.000001; },
       fiveEmpty + ",\"\",\"\",-9750.000001"},
      {"value 30 off", [](StationSettings& x) { x.aosTones = 0; }, fiveEmpty + ",\"\",\"\",0,0,0,\"\",0"},
      {"value 34", [](StationSettings& x) { x.elevationSpeedDegS = 2.5f; },
       fiveEmpty + ",\"\",\"\",0,0,0,\"\",1,0,30,6,2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StationSettings changed = defaultSettings();
    put(eighteen + "\r\n");
    ASSERT_TRUE(readSettings(changed, path()));
    c.change(changed);
    EXPECT_EQ(settingsLine(changed), eighteen + c.writtenTail);
    ASSERT_EQ(writeSettings(changed, path()).text(), "");
    StationSettings again;
    ASSERT_TRUE(readSettings(again, path()));
    EXPECT_EQ(settingsLine(again), settingsLine(changed));
  }
}

// Missing, unreadable and damaged are told apart: only a damaged file is
// worth keeping aside, and one that cannot be read may hold good settings.
// A pipe, a device or a folder cannot be read as a file, and none of them
// is waited on.
TEST_F(SettingsFolder, ReadTellsAMissingFileFromAnUnreadableAndADamagedOne) {
  StationSettings s;
  EXPECT_EQ(readSettingsFile(s, path()), SettingsRead::Missing);
  EXPECT_EQ(readSettingsFile(s, path("no/such/folder")), SettingsRead::Missing);
  put(std::string(kDefaultSettingsLine) + "\r\n");
  EXPECT_EQ(readSettingsFile(s, path()), SettingsRead::Good);
  put("12.5,-33.25,100,\"ISS (ZARYA)\",\"nasa.all\",145.8,-435.5,0,5,180,0,90,0,360,2,10,10,x\r\n");
  EXPECT_EQ(readSettingsFile(s, path()), SettingsRead::Damaged);
  EXPECT_EQ(readSettingsFile(s, "/dev/zero"), SettingsRead::Unreadable);
  fs::create_directory(path("folder"));
  EXPECT_EQ(readSettingsFile(s, path("folder")), SettingsRead::Unreadable);
  // A named pipe nobody writes to: a plain open would wait for a writer.
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  EXPECT_EQ(readSettingsFile(s, path("pipe")), SettingsRead::Unreadable);
  // A good file without the right to read it.
  put(std::string(kDefaultSettingsLine) + "\r\n", "closed.dat");
  ASSERT_EQ(::chmod(path("closed.dat").c_str(), 0), 0);
  Status closed;
  ASSERT_TRUE(withoutOverridingPermissions([&] { closed = loadSettings(s, path("closed.dat")); }));
  EXPECT_EQ(settingsReadOf(closed), SettingsRead::Unreadable);
  EXPECT_EQ(settingsFailureReason(*closed.failure), "permission denied");
}

TEST_F(SettingsFolder, AnOldDamagedFileIsKeptAsBadWhenAsked) {
  const std::string damaged = "12.5,-33.25,100,\"ISS (ZARYA)\",x\r\n";
  put(damaged);
  put("an older copy", "ky_pz1.dat.bad");
  StationSettings s;
  applyDefaultSettings(s);
  const SettingsWritten written = replaceSettingsFile(s, path(), true);
  EXPECT_EQ(written.written.text(), "");
  EXPECT_EQ(written.keptAs, path() + ".bad");
  EXPECT_EQ(contentOf("ky_pz1.dat.bad"), damaged);
  EXPECT_EQ(contentOf(), std::string(kDefaultSettingsLine) + "\r\n");

  // Nothing to keep: no old file, or an old file that is no regular file.
  fs::remove(path("ky_pz1.dat.bad"));
  fs::remove(path());
  EXPECT_EQ(replaceSettingsFile(s, path(), true).keptAs, "");
  EXPECT_FALSE(fs::exists(path("ky_pz1.dat.bad")));
  fs::remove(path());
  fs::create_directory(path());
  EXPECT_NE(replaceSettingsFile(s, path(), true).written.text(), "");
  EXPECT_TRUE(fs::is_directory(path()));
  EXPECT_FALSE(fs::exists(path("ky_pz1.dat.bad")));

  // Without the request a damaged file is simply replaced.
  fs::remove(path());
  put(damaged);
  EXPECT_EQ(replaceSettingsFile(s, path(), false).keptAs, "");
  EXPECT_FALSE(fs::exists(path("ky_pz1.dat.bad")));
}

// A settings file kept elsewhere and linked in: the link stays, the file it
// points to gets the new line, and the permissions the operator gave it.
TEST_F(SettingsFolder, ALinkIsWrittenThroughAndThePermissionsStay) {
  fs::create_directory(path("kept"));
  put("old\r\n", "kept/station.dat");
  fs::permissions(path("kept/station.dat"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("kept/station.dat", path());
  StationSettings s;
  applyDefaultSettings(s);
  ASSERT_EQ(writeSettings(s, path()).text(), "");
  EXPECT_TRUE(fs::is_symlink(path()));
  EXPECT_EQ(contentOf("kept/station.dat"), std::string(kDefaultSettingsLine) + "\r\n");
  EXPECT_EQ(fs::status(path("kept/station.dat")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(fs::exists(path("ky_pz1.dat.new")));
  EXPECT_FALSE(fs::exists(path("kept/station.dat.new")));

  // Kept aside beside the file it links to.
  put("damaged\r\n", "kept/station.dat");
  EXPECT_EQ(replaceSettingsFile(s, path(), true).keptAs, path("kept/station.dat.bad"));
  EXPECT_EQ(contentOf("kept/station.dat.bad"), "damaged\r\n");
  EXPECT_TRUE(fs::is_symlink(path()));

  // A file without a link keeps its permission bits as well.
  fs::remove(path());
  put("old\r\n");
  fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(writeSettings(s, path()).text(), "");
  EXPECT_EQ(fs::status(path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}


// Rounding to whole hertz removes the tiny binary error of a decimal fraction, so 10489.755 MHz
// compares as exactly 10489755000.
long long hertzOf(double frequencyMHz) { return std::llround(frequencyMHz * 1e6); }

// A frequency is written with the digits it needs to the hertz; one of seven
// significant digits or fewer is written as a 32-bit float always was.
TEST(MegahertzText, TheDigitsTheHertzNeedAndTheFloatTextWhereItHoldsThem) {
  // Frequencies that need more than seven digits are rounded to six decimals, which is one hertz:
  // 145.8000005 becomes 145.800001. The float nearest 437.8 is really 437.79998779..., so once
  // widened to double it shows as 437.799988. 0.1234567 has only seven significant digits and
  // keeps them all, though the last is a tenth of a hertz.
  const struct {
    double frequencyMHz;
    const char* text;
  } cases[] = {
      {10489.755, "10489.755"},     {435.012345, "435.012345"},  {-435.012345, "-435.012345"},
      {145.8000005, "145.800001"},  {2401234.5, "2401234.5"},    {12345678, "12345678"},
      {0.1234567, ".1234567"},      {double(437.8f), "437.799988"},
  };
  for (const auto& c : cases) EXPECT_EQ(megahertzText(c.frequencyMHz), c.text) << c.frequencyMHz;
  // Seven digits or fewer must give the very text of the float, exponent form included, as for
  // 1e-8 and 3e9. Here 437.8 is a true double, so unlike the widened float above it stays 437.8.
  for (const double sevenDigits : {0.0, 437.8, 145.95, -435.5, 0.5, -0.25, 10489.75, 1234567.0, 0.0001234, 145.9,
                                   435.1, 1296.2, 24048.1, 1e-8, 3e9}) {
    EXPECT_EQ(megahertzText(sevenDigits), settingsNumberText(float(sevenDigits))) << sevenDigits;
  }
}

TEST_F(SettingsFolder, FrequenciesSurviveWriteAndReadToTheHertz) {
  StationSettings written = defaultSettings();
  written.downlinkMHz = 10489.755;
  written.uplinkMHz = -435.012345;
  ASSERT_EQ(writeSettings(written, path()).text(), "");
  EXPECT_EQ(contentOf(), "65.05,25.5,10,\"AO-40\",\"nasa.all\",10489.755,-435.012345,0,0,0,0,0,0,0,0,10,10,0\r\n");
  StationSettings read;
  ASSERT_TRUE(readSettings(read, path()));
  EXPECT_EQ(hertzOf(read.downlinkMHz), 10489755000);
  EXPECT_EQ(hertzOf(read.uplinkMHz), -435012345);
  // Beyond a 32-bit float the classic model's Doppler figures would be
  // infinite: such a file is damaged, as it always was.
  put("65.05,25.5,10,\"AO-40\",\"nasa.all\",1E+39,0,0,0,0,0,0,0,0,0,10,10,0\r\n");
  EXPECT_FALSE(readSettings(read, path()));
}

// No value the file cannot hold is ever written: the last good value of the
// field (what the file last held, else its default) goes in its place, and
// the writer says so.
TEST_F(SettingsFolder, AValueTheFileCannotHoldIsReplacedByTheLastGoodOne) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  StationSettings lastGood = defaultSettings();
  lastGood.latitudeDeg = 12.5f;
  lastGood.downlinkMHz = 435.3;
  lastGood.uplinkMHz = 145.9;
  lastGood.satelliteName = "ISS";
  lastGood.elementFileName = "old\"name";  // read from a hand-written file: not good either
  lastGood.rotatorAddress = "localhost:4533";
  lastGood.elementsUrl = "https://op:s3cret@example.org/nasa.all";

  StationSettings settings = lastGood;
  settings.latitudeDeg = float(nan);
  settings.heightM = float(-inf);
  settings.downlinkMHz = inf;
  settings.uplinkMHz = 1e40;  // no 32-bit float holds it
  settings.satelliteName = "AO\"40";
  settings.elementFileName = "keps\ttab.txt";
  settings.elementsUrl = "http://127.0.0.1/?a=\",\"";
  settings.favouriteSatellites = "ISS\r\nAO-7";
  settings.orbitModel = "SGP4";

  const SettingsWritten written = replaceSettingsFile(settings, path(), false, lastGood);
  ASSERT_EQ(written.written.text(), "");
  EXPECT_EQ(contentOf(),
            "12.5,25.5,10,\"ISS\",\"nasa.all\",435.3,145.9,0,0,0,0,0,0,0,0,10,10,0,"
            "\"localhost:4533\",\"\",\"https://op:s3cret@example.org/nasa.all\",\"SGP4\",\"\"\r\n");
  EXPECT_EQ(written.notices, (std::vector<std::string>{
                                 "latitudeDeg is not a number the file can hold; kept 12.5",
                                 "heightM is not a number the file can hold; kept 10",
                                 "satelliteName holds a double quote or a control character; kept \"ISS\"",
                                 "elementFileName holds a double quote or a control character; kept \"nasa.all\"",
                                 "downlinkMHz is not a number the file can hold; kept 435.3",
                                 "uplinkMHz 1E+40 is outside -300000...300000; kept 145.9",
                                 // The file keeps the address whole; what is said hides its password.
                                 "elementsUrl holds a double quote or a control character; kept "
                                 "\"https://op:***@example.org/nasa.all\"",
                                 "favouriteSatellites holds a double quote or a control character; kept \"\"",
                             }));
  StationSettings read;
  ASSERT_TRUE(readSettings(read, path()));
  EXPECT_EQ(settingsLine(read), settingsLine(written.saved));
  EXPECT_EQ(read.orbitModel, "SGP4");

  // A record that fits is written as it is, and nothing is said.
  lastGood.elementFileName = "nasa.all";
  const SettingsWritten clean = replaceSettingsFile(lastGood, path(), false, written.saved);
  EXPECT_TRUE(clean.notices.empty());
  EXPECT_EQ(clean.saved.satelliteName, "ISS");
  EXPECT_EQ(clean.saved.rotatorAddress, "localhost:4533");
}

// Nor is a value outside its range, or a text longer than its field takes:
// the file would be damaged at the next start. The rotator's angles are
// judged with the address the line will hold: limits a rotator took, kept
// after its address was cleared, would drive the port's converters past
// their span.
TEST_F(SettingsFolder, AValueOutsideItsRangeIsNotWrittenEither) {
  StationSettings lastGood = defaultSettings();
  lastGood.uplinkMHz = 145.9;
  lastGood.azimuthMaxDeg = 360;
  lastGood.elevationMaxDeg = 90;
  StationSettings settings = lastGood;
  settings.latitudeDeg = 1000;
  settings.heightM = 1e9f;
  settings.uplinkMHz = 1e12;
  settings.azimuthMaxDeg = 450;    // a rotator's, its address since cleared
  settings.elevationMaxDeg = 170;  // and no good one before it
  lastGood.elevationMaxDeg = 175;
  settings.meterSpanKHz = 0;
  settings.satelliteName = std::string(256, 'A');
  settings.aosTones = 2;
  settings.beamwidthDeg = 0.5f;
  const SettingsWritten written = replaceSettingsFile(settings, path(), false, lastGood);
  ASSERT_TRUE(written.written.ok()) << written.written.text();
  EXPECT_EQ(written.notices, (std::vector<std::string>{
                                 "latitudeDeg 1000 is outside -90...90; kept 65.05",
                                 "heightM 1E+09 is outside -500...100000; kept 10",
                                 "satelliteName is longer than 255 bytes; kept \"AO-40\"",
                                 "uplinkMHz 1E+12 is outside -300000...300000; kept 145.9",
                                 "elevationMaxDeg 170 is outside 0...90; kept 0",
                                 "azimuthMaxDeg 450 is outside 0...360; kept 360",
                                 "meterSpanKHz 0 is outside 2...200; kept 10",
                                 "aosTones 2 is outside 0...1; kept 1",
                                 "beamwidthDeg .5 is outside 1...180; kept 30",
                             }));
  StationSettings read;
  ASSERT_TRUE(loadSettings(read, path()).ok()) << contentOf();
  EXPECT_EQ(settingsLine(read), settingsLine(written.saved));

  // With the rotator's address the same limits are its own, and written.
  settings = lastGood;
  settings.rotatorAddress = "localhost:4533";
  settings.azimuthMaxDeg = 450;
  settings.elevationMaxDeg = 170;
  const SettingsWritten linked = replaceSettingsFile(settings, path(), false, lastGood);
  EXPECT_TRUE(linked.notices.empty());
  ASSERT_TRUE(loadSettings(read, path()).ok()) << contentOf();
  EXPECT_EQ(read.azimuthMaxDeg, 450);
  EXPECT_EQ(read.elevationMaxDeg, 170);
}

TEST_F(SettingsFolder, AByteOrderMarkBeforeTheFirstValueIsSkipped) {
  put("\xEF\xBB\xBF" + std::string(kDefaultSettingsLine) + "\r\n");
  StationSettings s;
  ASSERT_EQ(readSettingsFile(s, path()), SettingsRead::Good);
  // If the mark were taken as part of the first value, 65.05 would not read as a number and the
  // whole file would count as damaged.
  EXPECT_EQ(s.latitudeDeg, 65.05f);
  EXPECT_EQ(settingsLine(s), kDefaultSettingsLine);
  // A file with nothing but the mark exists and holds no values, so it is damaged and not missing.
  put("\xEF\xBB\xBF");
  EXPECT_EQ(readSettingsFile(s, path()), SettingsRead::Damaged);
}

}  // namespace
}  // namespace ky
