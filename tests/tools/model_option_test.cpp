// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict --model: read, defaulted from the settings, refused when it
// is neither model; SGP4's look angles and passes where skyfield has them;
// what SGP4 refuses on standard error with the data error status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/working_folder.h"
#include "calendar/unix_seconds.h"
#include "station/settings_file.h"
#include "tools/predict_options.h"
#include "tools/predict_program.h"

namespace ky {
namespace {

// Runs the prediction program inside the test process and compares its status and its two output
// texts with reference data. Most tests go through run(), which adds a station where none is
// given, fixes the clock and collects both streams in an Outcome. The choice of model is tested
// one step earlier, on the parsed command line, so no orbit is computed there. Element sets and
// tables come from the test data folder, while files that a test writes go into a WorkingFolder.
const std::string kData = KY_TEST_DATA;
const long long kNow = 1767325860;  // 2026-01-02T03:51:00Z

struct Outcome {
  int status;
  std::string out, err;
};

// Oulu's station unless the arguments name one.
std::vector<std::string> withStation(std::vector<std::string> arguments) {
  // Only the separate word --station is recognised; written as --station=..., it would be followed
  // by a second station.
  if (std::find(arguments.begin(), arguments.end(), "--station") == arguments.end())
    arguments.insert(arguments.end(), {"--station", "65.05,25.5,10"});
  return arguments;
}

Outcome run(const std::vector<std::string>& arguments) {
  const WorkingFolder folder;
  std::ostringstream out, err;
  const int status = runPredictProgram(withStation(arguments), kNow, out, err);
  return {status, out.str(), err.str()};
}

TEST(ModelOption, ChoosesTheModelOverTheSettingsAndRefusesOthers) {
  const WorkingFolder folder;
  StationSettings sgp4Settings;
  applyDefaultSettings(sgp4Settings);
  // The defaults are changed to SGP4 so that the cases below can tell a model taken from the file
  // from one given on the command line.
  sgp4Settings.orbitModel = "SGP4";
  ASSERT_EQ(writeSettings(sgp4Settings, "sgp4.dat").text(), "");
  // An empty orbitModel stands for the classic model. The last case is the telling one: the file
  // says SGP4, and --model classic has to blank it again.
  const struct {
    std::vector<std::string> arguments;
    const char* orbitModel;
  } chosen[] = {{{"ephemeris"}, ""},
                {{"ephemeris", "--model", "sgp4"}, "SGP4"},
                {{"passes", "--model=classic"}, ""},
                {{"schedule", "--settings", "sgp4.dat"}, "SGP4"},  // the settings' choice
                {{"ephemeris", "--model", "classic", "--settings", "sgp4.dat"}, ""}};
  for (const auto& c : chosen) {
    const CommandLine line = parsePredictCommandLine(withStation(c.arguments), kNow);
    ASSERT_EQ(line.action, CommandLine::Action::Run) << refusalText(line);
    EXPECT_EQ(line.options.settings.orbitModel, c.orbitModel) << c.arguments.back();
  }
  // The option is matched in lower case, so SGP4 in capitals is refused here although the settings
  // hold it that way. An empty value is a bad value, while a missing one gets the message checked
  // after the loop.
  for (const char* value : {"SGP4", "sdp4", "", "plan13"}) {
    const CommandLine line = parsePredictCommandLine(withStation({"ephemeris", "--model", value}), kNow);
    EXPECT_EQ(line.action, CommandLine::Action::Refuse);
    EXPECT_EQ(refusalText(line), std::string("bad value for --model: ") + value + " (classic or sgp4)");
  }
  EXPECT_EQ(refusalText(parsePredictCommandLine({"ephemeris", "--model"}, kNow)), "--model needs a value");
  EXPECT_NE(predictUsage().find("--model classic|sgp4"), std::string::npos);
}

// Splits the count into whole seconds and a three-digit remainder: 1500 gives
// 1970-01-01T00:00:01.500Z. It holds for instants from 1970 on, as a negative count would leave a
// negative remainder.
std::string isoText(std::int64_t unixMillis) {
  const ClockReading r = clockReadingOf(unixMillis / 1000);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", r.year, r.month, r.day, r.hour, r.minute,
                r.second, int(unixMillis % 1000));
  return text;
}

// The low-orbit set from Oulu at the instants of skyfield's table
// (tests/data/sgp4/skyfield_look_angles.txt, set 0 at station 0): within
// 0.02 degree, 0.2 km and 2 m/s.
TEST(ModelOption, Sgp4EphemerisIsSkyfieldsLookAngles) {
  const WorkingFolder folder;
  // The path is passed on instead of the bare name because run() makes a WorkingFolder of its own.
  const std::string elements = folder.path("low.tle");
  std::ifstream table(kData + "/sgp4/skyfield_look_angles.txt");
  std::string line1, line2;
  std::vector<std::vector<double>> looks;
  for (std::string line; std::getline(table, line);) {
    // The two lines after the set's heading are its element lines, kept to be written out as the
    // file the program reads.
    if (line.rfind("set 0 ", 0) == 0) {
      std::getline(table, line1);
      std::getline(table, line2);
    }
    if (line.rfind("look 0 0 ", 0) != 0) continue;
    std::istringstream fields(line.substr(9));
    // Eight numbers are read from each line and five are used: the instant in Unix milliseconds,
    // then azimuth, elevation, range in km and range rate in km/s.
    std::vector<double> look(8);
    for (double& value : look) fields >> value;
    looks.push_back(look);
  }
  // Without this check a table that yields no lines would leave the loop below empty and the test
  // would pass.
  ASSERT_GE(looks.size(), 4u);
  folder.put("low.tle", "LOW\n" + line1 + '\n' + line2 + '\n');
  for (const std::vector<double>& look : looks) {
    const std::string start = isoText(std::int64_t(look[0]));
    const Outcome r = run({"ephemeris", "--elements", elements, "--satellite", "LOW", "--station", "65.05,25.5,10",
                           "--start", start, "--count", "1", "--model", "sgp4"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream rows(r.out);
    std::string header, row;
    std::getline(rows, header);
    std::getline(rows, row);
    const std::size_t comma = row.find(',');
    // A row on a whole second carries no fraction, so the expected text is the first 19 characters
    // of start, up to the seconds, with the Z put back.
    const bool wholeSecond = std::int64_t(look[0]) % 1000 == 0;
    EXPECT_EQ(row.substr(0, comma), wholeSecond ? start.substr(0, 19) + "Z" : start);
    std::vector<double> v;
    std::istringstream fields(row.substr(comma + 1));
    // The size is tested before the next field is read, so reading stops at ten numbers and the
    // model's name further along never reaches stod, which would throw on it.
    for (std::string field; v.size() < 10 && std::getline(fields, field, ',');) v.push_back(std::stod(field));
    ASSERT_EQ(v.size(), 10u);
    EXPECT_NE(row.find(",SGP4,"), std::string::npos);  // the model that computed the row, before the shifts
    // Azimuths either side of north must count as close: 359.995 against 0.005 differs by 359.99,
    // plus 180 is 539.99, modulo 360 is 179.99, less 180 is -0.01.
    const double azimuthDifference = std::fmod(std::fabs(v[0] - look[1]) + 180.0, 360.0) - 180.0;
    EXPECT_NEAR(azimuthDifference, 0, 0.02) << start;
    EXPECT_NEAR(v[1], look[2], 0.02) << start;
    EXPECT_NEAR(v[2], look[3], 0.2) << start;
    EXPECT_NEAR(v[3], look[4], 0.002) << start;
  }
}

// The first pass of the low orbit over Munich: skyfield's rise is at
// 20:59:21.7, its set at 21:08:20.1 (tests/data/passes/skyfield_events.csv);
// the classic model has them 20:59:20 and 21:08:25.
TEST(ModelOption, ExactPassesWithSgp4AreSkyfieldsPasses) {
  const Outcome r = run({"passes", "--exact", "--elements", kData + "/passes/pass_sets.tle", "--satellite",
                         "KYSAT-LEO", "--station", "48,11,500", "--start", "2026-06-21T12:00:00Z", "--count", "1",
                         "--format", "csv", "--model", "sgp4"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Drops the CSV header, so that the text starts with the rise time of the first pass.
  const std::string pass = r.out.substr(r.out.find('\n') + 1);
  // Output is in whole seconds, so the second on either side of skyfield's instant is accepted,
  // for the rise and for the set.
  EXPECT_TRUE(pass.rfind("2026-06-21T20:59:21Z", 0) == 0 || pass.rfind("2026-06-21T20:59:22Z", 0) == 0) << pass;
  EXPECT_TRUE(pass.find(",2026-06-21T21:08:20Z,") != std::string::npos ||
              pass.find(",2026-06-21T21:08:21Z,") != std::string::npos)
      << pass;
}

TEST(ModelOption, WhatSgp4RefusesIsOneLineWithTheDataErrorStatus) {
  const std::string file = kData + "/ephemeris/model_sets.tle";
  const Outcome refused = run({"ephemeris", "--elements", file, "--satellite", "KYSAT-BADSUM", "--model", "sgp4"});
  EXPECT_EQ(refused.status, exitCode(ExitStatus::DataError));
  // The set is refused before anything is printed, so not even the header may appear.
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "ky_pz-predict: orbit computation failed for element set KYSAT-BADSUM in " + file +
                             ": SGP4: line 1 checksum is 0, its columns add up to 7\n");
  // The classic model reads the set as it always did.
  EXPECT_EQ(run({"ephemeris", "--elements", file, "--satellite", "KYSAT-BADSUM", "--count", "1"}).status, 0);

  // A set that decays: the rows before it, then where its orbit ends and
  // why, with the status of damaged data.
  const Outcome decayed = run({"ephemeris", "--elements", file, "--satellite", "KYSAT-DECAY", "--model", "sgp4",
                               "--start", "2026-06-21T00:00:00Z", "--step", "3600", "--count", "8"});
  EXPECT_EQ(decayed.status, exitCode(ExitStatus::DataError));
  EXPECT_EQ(std::count(decayed.out.begin(), decayed.out.end(), '\n'), 4);  // the header, 00:00 to 02:00
  EXPECT_EQ(decayed.err, "ky_pz-predict: the orbit of element set KYSAT-DECAY in " + file +
                             " ends at 2026-06-21T02:15:22Z: SGP4: the mean eccentricity has left 0 to 1 (orbit "
                             "decaying)\n");
  // The cases above use ephemeris alone, so the other two commands are each run on a set that SGP4
  // refuses for its mean motion.
  for (const char* command : {"passes", "schedule"}) {
    const Outcome r = run({command, "--elements", file, "--satellite", "KYSAT-STILL", "--model", "sgp4",
                           "--start", "2026-06-21T00:00:00Z"});
    EXPECT_EQ(r.status, exitCode(ExitStatus::DataError)) << command;
    EXPECT_NE(r.err.find("SGP4: the element set's mean motion is not above 0"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace ky
