// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/predict_program.h"
#include "tools/exit_status.h"

#include "../support/without_file_rights.h"
#include "../support/working_folder.h"
#include "station/settings_file.h"
#include "station/settings_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace ky {
namespace {

// Runs the whole program through runPredictProgram, with string streams for standard output and
// standard error and a fixed current time, and checks the exit status and both texts. The run
// helper does this in an empty folder and returns an Outcome; workedExample puts a known station,
// satellite and frequencies before a test's own arguments; lines, fields and lastFields take the
// CSV apart. Tests that need a file in the folder make their own WorkingFolder and call
// runPredictProgram directly, because run would move away from it. Element files come from the
// test data folder named here.
const std::string kData = KY_TEST_DATA;
// The columns of every table, then the Doppler shifts of both links, then
// the radio's dials where frequencies are set.
const std::string kHeader =
    "utc,azimuth_deg,elevation_deg,range_km,range_rate_km_s,doppler_khz,sub_latitude_deg,sub_longitude_deg,"
    "height_km,orbit,mean_anomaly_256,satellite,catalogue_number,model,downlink_shift_hz,uplink_shift_hz";
// Must stay below kHeader: objects of one file are initialised in the order they are written, and
// this one copies the other's text.
const std::string kHeaderWithDials = kHeader + ",receive_hz,transmit_hz";

// What one run left behind: the exit status as the plain number that exitCode gives, and the
// complete text of each stream.
struct Outcome {
  int status;
  std::string out, err;
};

// In an empty working folder: no ky_pz1.dat, so the defaults, silently.
Outcome run(std::vector<std::string> arguments) {
  // Lives until the return, so relative names in the arguments are looked up in the empty folder
  // during the whole run.
  const WorkingFolder folder;
  std::ostringstream out, err;
  // The streams are read only after the call has ended, when they hold everything.
  const int status = runPredictProgram(arguments, 1767325860, out, err);
  return {status, out.str(), err.str()};
}

// The worked example's station and frequencies over the defaults.
std::vector<std::string> workedExample(std::vector<std::string> more) {
  std::vector<std::string> arguments = {"--elements",  kData + "/elements/worked_example.txt",
                                        "--satellite", "WORKED",
                                        "--station",   "65.05,25.50,0",
                                        "--downlink",  "437.8",
                                        "--uplink",    "145.99"};
  // The test's own arguments come last and so win over the ones above: a second --downlink or
  // --elements replaces the first.
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  // getline drops the line ends, and a final one adds no empty entry, so a table of 5 rows gives 6
  // lines with its header.
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The last `count` numbers of a row: its Doppler columns.
std::vector<double> lastFields(const std::string& row, std::size_t count) {
  std::vector<std::string> all;
  std::istringstream in(row);
  for (std::string field; std::getline(in, field, ',');) all.push_back(field);
  std::vector<double> values;
  // Only the fields at the end are converted; the satellite's name before them would make stod
  // throw. A row must have at least `count` fields, as the subtraction is unsigned.
  for (std::size_t i = all.size() - count; i < all.size(); ++i) values.push_back(std::stod(all[i]));
  return values;
}

// The ten numbers of an ephemeris row, after its instant.
std::vector<double> fields(const std::string& row) {
  std::vector<double> values;
  // Starts behind the first comma, so index 0 is the azimuth, 3 the range rate, 4 the Doppler
  // figure in kHz, 8 the orbit and 9 the mean anomaly.
  std::istringstream in(row.substr(row.find(',') + 1));
  // The size is tested before the next field is taken, so reading ends ahead of the satellite's
  // name, which is no number.
  for (std::string field; values.size() < 10 && std::getline(in, field, ',');) values.push_back(std::stod(field));
  return values;
}

TEST(PredictProgram, EphemerisTableHoldsTheWorkedExample) {
  // Rows fall at 03:49, 03:50, 03:51, 03:52 and 03:53; behind the header, the worked example's
  // 03:51 is table[3].
  const Outcome r = run(workedExample({"ephemeris", "--start", "2026-01-02T03:49:00", "--step", "60", "--count", "5"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> table = lines(r.out);
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[0], kHeaderWithDials);
  // 21 characters are the instant's 20 and its comma, which shows that nothing follows the Z.
  EXPECT_EQ(table[1].substr(0, 21), "2026-01-02T03:49:00Z,");
  ASSERT_EQ(table[3].substr(0, 21), "2026-01-02T03:51:00Z,");
  const std::vector<double> v = fields(table[3]);
  ASSERT_EQ(v.size(), 10u);
  // The worked example's first eight columns, each rounded to the number of decimals in the next
  // array.
  const double printed[] = {187.04, 8.74, 1592.5, -0.946, 1.842, 51.58, 22.88, 413.3};
  const int decimals[] = {2, 2, 1, 3, 3, 2, 2, 1};
  // The tolerance is half a unit of the last printed digit: for 187.04 with 2 decimals it is
  // 0.005, and the row's 187.043793 is 0.0038 away.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[std::size_t(i)], printed[i], 0.5 * std::pow(10.0, -decimals[i])) << "column " << i + 1;
  // Orbit and mean anomaly are whole counts, so they are compared exactly.
  EXPECT_EQ(v[8], 50010);
  EXPECT_EQ(v[9], 252);
  // Nine significant digits, so the 32-bit value reads back exactly.
  const std::string azimuth = table[3].substr(21, table[3].find(',', 21) - 21);
  // Compared as text, since a number would not show how many digits were printed.
  EXPECT_EQ(azimuth, "187.043793");
  EXPECT_EQ(table[5].substr(0, 20), "2026-01-02T03:53:00Z");
  // Approaching at 0.946 km/s: both links shifted up by frequency x rate /
  // c, in whole hertz; the receive dial hears the downlink that much higher,
  // the transmit dial sends the uplink that much lower.
  const double rangeRateKmS = v[3];
  // In order: downlink shift, uplink shift, receive dial, transmit dial.
  const std::vector<double> d = lastFields(table[3], 4);
  // The range rate is negative while approaching, so the minus sign makes the shift positive. Half
  // a hertz is what rounding to whole hertz may cost.
  EXPECT_NEAR(d[0], -437.8e6 * rangeRateKmS / 299792.458, 0.5);
  // A figure that does not depend on the row's own range rate: 437.8e6 x 0.946 / 299792.458 is
  // about 1381.5.
  EXPECT_NEAR(d[0], 1381, 1);
  EXPECT_NEAR(d[1], -145.99e6 * rangeRateKmS / 299792.458, 0.5);
  // Exact, because both terms are whole hertz: a shift of 1381 puts the dial at 437801381.
  EXPECT_EQ(d[2], 437.8e6 + d[0]);
  EXPECT_EQ(d[3], 145.99e6 - d[1]);
  // The kHz figure is the classic model's own: about both shifts' sum.
  EXPECT_NEAR(v[4] * 1000, d[0] + d[1], 1.5);
}

// The converters and the calibration of the settings reach the dials: an
// LNB of 9750 MHz and an upconverter of 1968 MHz for a satellite at
// 10489.55 and 2400.05 MHz, a radio 200 Hz high.
TEST(PredictProgram, TheDialsGoThroughTheConvertersAndTheCalibration) {
  WorkingFolder folder;
  StationSettings s;
  applyDefaultSettings(s);
  s.receiveConverterMHz = 9750;
  s.transmitConverterMHz = 1968;
  s.radioCalibrationHz = -200;
  // Converters and calibration reach the program through this file; satellite, station and
  // frequencies come from the arguments, which win over it.
  ASSERT_EQ(writeSettings(s, "converters.dat").text(), "");
  std::ostringstream out, err;
  std::vector<std::string> arguments =
      workedExample({"ephemeris", "--settings", "converters.dat", "--downlink", "10489.55", "--uplink", "2400.05",
                     "--start", "2026-01-02T03:51:00", "--count", "1"});
  // Called directly: run would look for converters.dat in a new empty folder.
  ASSERT_EQ(runPredictProgram(arguments, 1767325860, out, err), 0) << err.str();
  const std::vector<std::string> table = lines(out.str());
  ASSERT_EQ(table.size(), 2u);
  const std::vector<double> d = lastFields(table[1], 4);
  // The receive dial is what is left behind the converter: 10489.55 - 9750 = 739.55 MHz, plus the
  // shift, less 200 Hz because the radio is that much too high.
  EXPECT_EQ(d[2], 10489.55e6 + d[0] - 9750e6 - 200);
  // The same for the transmit dial, 2400.05 - 1968 = 432.05 MHz, but with the shift taken away, as
  // the satellite hears the uplink higher.
  EXPECT_EQ(d[3], 2400.05e6 - d[1] - 1968e6 - 200);
  // The shift belongs to the frequency on the air. Taken from the converted 739.55 MHz it would be
  // about 2.3 kHz and far outside the margin.
  EXPECT_NEAR(d[0], 10489.55e6 * 0.946 / 299792.458, 200);  // 33 kHz at 10 GHz
}

// Without frequencies the shifts are 0, and so is the kHz figure: never "-0".
TEST(PredictProgram, NoFrequenciesNoShiftAndNoMinusZero) {
  // Written out without workedExample, which would set both frequencies.
  const Outcome r = run({"--elements", kData + "/elements/worked_example.txt", "--satellite", "WORKED", "--station",
                         "65.05,25.50,0", "ephemeris", "--start", "2026-01-02T03:49:00", "--count", "5"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> table = lines(r.out);
  ASSERT_EQ(table.size(), 6u);
  // The two dial columns are absent when no frequency is set.
  EXPECT_EQ(table[0], kHeader);
  for (std::size_t row = 1; row < table.size(); ++row) {
    // Looks at the text, because -0.0 equals 0 as a number and the checks below would let it
    // through. The last column has no comma behind it and is covered by the comparison of the
    // row's end.
    EXPECT_EQ(table[row].find("-0,"), std::string::npos) << table[row];
    const std::vector<double> v = fields(table[row]);
    EXPECT_NE(v[3], 0);  // moving, yet no shift without a frequency
    EXPECT_EQ(v[4], 0);
    EXPECT_EQ(table[row].substr(table[row].size() - 4), ",0,0");
  }
}

TEST(PredictProgram, EphemerisOfTheSunAndTheDefaultRowCount) {
  const Outcome r = run({"--satellite", "sun", "--station", "65.05,25.5,0", "--start",
                     "2026-06-21T10:00:00", "ephemeris"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> table = lines(r.out);
  // No --count is given: 60 rows by default, and the header. The sun needs no element file either.
  ASSERT_EQ(table.size(), 61u);
  const std::vector<double> v = fields(table[1]);
  EXPECT_NEAR(v[0], 174.29, 0.005);
  EXPECT_NEAR(v[1], 48.19, 0.005);
}

TEST(PredictProgram, LargeTablesComeOutInOrderAndEqualSmallOnes) {
  // Large tables are computed in blocks on several threads.
  const Outcome big = run(workedExample({"ephemeris", "--start", "2026-01-02T00:00:00", "--step", "7", "--count", "40000"}));
  ASSERT_EQ(big.status, 0) << big.err;
  const std::vector<std::string> table = lines(big.out);
  ASSERT_EQ(table.size(), 40001u);
  // The first and the last row, both neighbours at 8192, and the row at twice that number.
  for (const int row : {0, 8191, 8192, 16384, 39999}) {
    // Names the expected time in a failure message: row 8192 is 57344 s after midnight, which is
    // 15:55:44.
    const long long instant = 1767312000LL + 7LL * row;  // 2026-01-02T00:00:00Z + 7 s per row
    // The + 1 skips the header. 19 characters leave out the Z, and the time is still taken as UTC.
    const Outcome one = run(workedExample({"ephemeris", "--start", table[std::size_t(row) + 1].substr(0, 19), "--count", "1"}));
    ASSERT_EQ(one.status, 0);
    // The whole row is compared as text, so even a last digit that depends on the size of the
    // table would show.
    EXPECT_EQ(lines(one.out).at(1), table[std::size_t(row) + 1]) << "row " << row << " at " << instant;
  }
}

TEST(PredictProgram, TheEndOfTheOrbitMidTableKeepsTheRowsBeforeIt) {
  // The classic model's axes shrink with the decay term until the perigee
  // is below the ground, 20.7 days after the epoch: 29,772 rows of a
  // minute, over blocks computed on several threads.
  for (const char* count : {"29780", "50000"}) {
    const Outcome r = run({"--station", "65,25,0", "--elements", kData + "/elements/slow_decay.txt", "--satellite",
                           "SLOW", "--start", "2026-01-01T12:00:00", "--step", "60", "--count", count, "ephemeris"});
    // A failing status although rows were printed: whoever calls the program learns that the table
    // is short.
    EXPECT_EQ(r.status, exitCode(ExitStatus::DataError)) << count;
    const std::vector<std::string> table = lines(r.out);
    ASSERT_EQ(table.size(), 29773u) << count;
    // The last row is 29,771 minutes after the start, 20 days, 16 hours and 11 minutes. The orbit
    // ends 52 s later, before the next row is due.
    EXPECT_EQ(table.back().substr(0, 20), "2026-01-22T04:11:00Z");
    EXPECT_EQ(r.err, "ky_pz-predict: the orbit of element set SLOW in " + kData +
                         "/elements/slow_decay.txt ends at 2026-01-22T04:11:52Z: Classic model: the satellite has "
                         "decayed\n");
  }
  // A decay term of 1e30 rev/day^2 has the orbit down within a day.
  const Outcome runaway = run({"--station", "65,25,0", "--elements", kData + "/elements/runaway_decay.txt",
                               "--satellite", "RUNAWAY", "--start", "2026-01-01T12:00:00", "--step", "56160",
                               "--count", "5", "ephemeris"});
  EXPECT_EQ(runaway.status, exitCode(ExitStatus::DataError));
  // The header and the row at the epoch only: the second row would be 56160 s, or 15.6 hours,
  // later.
  EXPECT_EQ(lines(runaway.out).size(), 2u);
  // rfind with position 0 asks whether the text begins this way. The instant is cut short, so the
  // exact time of the end is left open.
  EXPECT_EQ(runaway.err.rfind("ky_pz-predict: the orbit of element set RUNAWAY in " + kData +
                                  "/elements/runaway_decay.txt ends at 2026-01-0",
                              0),
            0u)
      << runaway.err;
}

// A two-line file has no name lines: its sets are chosen by catalogue number.
TEST(PredictProgram, ATwoLineFileIsUsedByCatalogueNumber) {
  const Outcome r = run({"ephemeris", "--elements", kData + "/elements/two_line.txt", "--satellite", "25544",
                         "--station", "65.05,25.50,0", "--count", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  // A header and two rows: 25544 has been found by its number. The start is the time passed in by
  // run.
  ASSERT_EQ(lines(r.out).size(), 3u) << r.out;
  EXPECT_EQ(lines(r.out)[0], kHeader);
  // Leaving out the frequencies is no reason for a warning.
  EXPECT_EQ(r.err, "");
}

TEST(PredictProgram, HelpPrintsTheUsage) {
  const Outcome r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: ky_pz-predict", 0), 0u);
  // Help that was asked for belongs on standard output and counts as success.
  EXPECT_EQ(r.err, "");
}

TEST(PredictProgram, ErrorsGoToStandardErrorWithTheirStatus) {
  // One mistake per row. An option used with the wrong command is named even when the station is
  // missing too, so that check comes first. /dev/zero never ends and must be turned down by its
  // kind, not by reading it. For the last year, a second row 3600 s after 23:00 on 31 December
  // 9999 already falls in the year 10000.
  const struct {
    std::vector<std::string> arguments;
    // The whole expected text except the pointer to --help and the last line end; with two unknown
    // satellites it holds two lines.
    std::string firstLine;
    // Whether the pointer to --help follows. It is separate from the status: a table that runs
    // past the year 9999 has the Usage status but no pointer.
    bool usage;
    // Rows that leave this out expect the Usage status.
    ExitStatus status = ExitStatus::Usage;
  } cases[] = {
      {{"--frobnicate", "ephemeris"}, "ky_pz-predict: unknown option: --frobnicate", true},
      {{"ephemeris", "--count", "many"}, "ky_pz-predict: bad value for --count: many", true},
      {{"ephemeris", "--exact"}, "ky_pz-predict: --exact is for passes", true},
      {{"passes", "--all"}, "ky_pz-predict: --all is for schedule", true},
      {{"passes", "--hours", "3"}, "ky_pz-predict: --hours is for schedule", true},
      {{"passes", "--min-elevation", "10"}, "ky_pz-predict: --min-elevation is for passes --exact and schedule",
       true},
      {{"passes", "--format", "csv"}, "ky_pz-predict: --format is for passes --exact", true},
      {{"ephemeris", "--format", "text"}, "ky_pz-predict: ephemeris prints csv or json", true},
      {{"schedule", "--format", "xml"}, "ky_pz-predict: bad value for --format: xml (text, csv or json)", true},
      {{"schedule", "--all", "--satellite", "AO-40"}, "ky_pz-predict: --all or --satellite, not both", true},
      {{"schedule", "--exact=1"}, "ky_pz-predict: --exact takes no value", true},
      {{"schedule", "--hours", "0"}, "ky_pz-predict: bad value for --hours: 0", true},
      {{"schedule", "--min-elevation", "90"}, "ky_pz-predict: bad value for --min-elevation: 90", true},
      {{"passes", "--start", "2026-06-21T10:00:00+25:00"},
       "ky_pz-predict: bad value for --start: 2026-06-21T10:00:00+25:00", true},
      {{"passes", "--start", "tomorrow"}, "ky_pz-predict: bad value for --start: tomorrow", true},
      {{"passes", "--station", "90.5,25,0"}, "ky_pz-predict: the station's latitude 90.5 is outside -90..90", true},
      {{"passes", "--station", "65,-180.5,0"},
       "ky_pz-predict: the station's longitude -180.5 is outside -180..360", true},
      {{"passes", "--station", "65,360.5,0"}, "ky_pz-predict: the station's longitude 360.5 is outside -180..360",
       true},
      {{"passes", "--station", "65,25,-501"},
       "ky_pz-predict: the station's height -501 is outside -500..100000 m", true},
      {{"passes", "--station", "65,25,100001"},
       "ky_pz-predict: the station's height 100001 is outside -500..100000 m", true},
      {{"--station", "65,25,0", "--elements", kData + "/elements/worked_example.txt", "schedule", "--satellite",
        "NOBODY", "--satellite", "NOONE"},
       "ky_pz-predict: not listed: NOBODY (not in " + kData + "/elements/worked_example.txt)\n"
       "ky_pz-predict: not listed: NOONE (not in " + kData + "/elements/worked_example.txt)",
       false, ExitStatus::DataError},
      {{"--station", "65,25,0", "schedule", "--all", "--elements", "/no/such/file.tle"},
       "ky_pz-predict: cannot read the element file /no/such/file.tle: no such file or directory", false,
       ExitStatus::NoInput},
      {{"--station", "65,25,0", "--elements", kData + "/elements/worked_example.txt", "schedule", "--all", "--start",
        "9999-12-31T00:00:00"},
       "ky_pz-predict: the schedule must stay within the years 1 to 9999", false},
      {{"--station", "65,25,0", "schedule", "--all", "--elements", kData + "/passes/zero_motion.tle", "--start",
        "2026-01-02T00:00:00"},
       "ky_pz-predict: not listed: ZERO MOTION (orbit set-up: division by zero)", false, ExitStatus::DataError},
      {workedExample({"ephemeris", "--satellite", "worked"}),
       "ky_pz-predict: Kepler data not found: satellite \"worked\" in element file \"" + kData +
           "/elements/worked_example.txt\"",
       false, ExitStatus::DataError},
      {workedExample({"passes", "--elements", "/no/such/file.tle"}),
       "ky_pz-predict: Kepler data not found: satellite \"WORKED\" in element file \"/no/such/file.tle\" "
       "(no such file or directory)",
       false, ExitStatus::NoInput},
      // Element lines are never name lines: no garbage set from line 1 or 2.
      {workedExample({"ephemeris", "--satellite", "1 99001"}),
       "ky_pz-predict: Kepler data not found: satellite \"1 99001\" in element file \"" + kData +
           "/elements/worked_example.txt\"",
       false, ExitStatus::DataError},
      {workedExample({"ephemeris", "--satellite", "2 "}),
       "ky_pz-predict: Kepler data not found: satellite \"2 \" in element file \"" + kData +
           "/elements/worked_example.txt\"",
       false, ExitStatus::DataError},
      {workedExample({"ephemeris", "--satellite", ""}),
       "ky_pz-predict: bad value for --satellite: an empty name selects no satellite", true},
      {workedExample({"ephemeris", "--elements", "/dev/zero"}),
       "ky_pz-predict: Kepler data not found: satellite \"WORKED\" in element file \"/dev/zero\" "
       "(not a regular file)",
       false, ExitStatus::NoInput},
      {{"--station", "65,25,0", "ephemeris", "--elements", kData + "/elements/damaged.txt", "--satellite", "ZERO"},
       "ky_pz-predict: orbit computation failed for element set ZERO in " + kData +
           "/elements/damaged.txt: orbit set-up: division by zero",
       false, ExitStatus::DataError},
      {workedExample({"ephemeris", "--start", "9999-12-31T23:00:00", "--step", "3600", "--count", "3"}),
       "ky_pz-predict: the table must stay within the years 1 to 9999", false},
      {workedExample({"ephemeris", "--settings", "/no/such/settings.dat"}),
       "ky_pz-predict: cannot read the settings file /no/such/settings.dat: no such file", false,
       ExitStatus::NoInput},
      {workedExample({"passes", "--settings", kData + "/elements/worked_example.txt"}),
       "ky_pz-predict: cannot read the settings file " + kData +
           "/elements/worked_example.txt: value 1 (latitudeDeg) is not a number: WORKED EXAMPLE",
       false, ExitStatus::DataError},
      {workedExample({"passes", "--settings", "/dev/zero"}),
       "ky_pz-predict: the settings file /dev/zero cannot be read: not a regular file", false, ExitStatus::NoInput},
      // Without a settings file the station must be given.
      {{"passes", "--satellite", "sun"},
       "ky_pz-predict: no station: give --station LAT,LON,HEIGHT_M or a settings file that holds it", true},
      {workedExample({"passes", "--no-settings", "--settings", "x.dat"}),
       "ky_pz-predict: --settings or --no-settings, not both", true},
      {workedExample({"passes", "--threads", "0"}), "ky_pz-predict: bad value for --threads: 0 (1 to 1024)", true},
      {workedExample({"passes", "--", "--satellite", "X"}), "ky_pz-predict: one command only, not both passes and --satellite",
       true},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.arguments);
    EXPECT_EQ(r.status, exitCode(c.status)) << c.firstLine;
    // These failures are found before the first row is printed, unlike an orbit that ends in the
    // middle of a table.
    EXPECT_EQ(r.out, "") << c.firstLine;
    // One line; a mistake in the command line says where to look.
    EXPECT_EQ(r.err, c.firstLine + (c.usage ? "; see ky_pz-predict --help" : "") + "\n");
  }
}

// The ky_pz1.dat of the current folder may be missing; when it is there but
// damaged, the run goes on with the defaults and says so once.
TEST(PredictProgram, ADamagedSettingsFileInTheFolderIsOneWarning) {
  const WorkingFolder folder;
  // Seventeen good values and a last one that is no number, so the message has to count up to 18.
  folder.put("ky_pz1.dat", "12.5,-33.25,100,\"ISS (ZARYA)\",\"nasa.all\",145.8,-435.5,0,5,180,0,90,0,360,2,10,10,x\r\n");
  std::ostringstream out, err;
  const int status = runPredictProgram({"--satellite", "sun", "--station", "65,25,0", "--count", "2", "ephemeris"},
                                       1767325860, out, err);
  // The file was not named in the arguments, so its damage does not fail the run; the station
  // comes from --station.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.str(),
            "ky_pz-predict: ky_pz1.dat is damaged (value 18 (rotatorEnabled) is not a number: x); the default "
            "settings are used\n");
  EXPECT_EQ(lines(out.str()).size(), 3u);
  // The defaults' station is nobody's: without --station the run is refused.
  std::ostringstream none, refusal;
  // The file does hold a station, 12.5,-33.25, but nothing is taken from a damaged file, its
  // readable values included.
  EXPECT_EQ(runPredictProgram({"--satellite", "sun", "ephemeris"}, 1767325860, none, refusal),
            exitCode(ExitStatus::Usage));
  // The warning moves into the refusal in brackets, so there is one line that also tells why the
  // file's station did not count.
  EXPECT_EQ(refusal.str(),
            "ky_pz-predict: no station: give --station LAT,LON,HEIGHT_M or a settings file that holds it "
            "(ky_pz1.dat is damaged (value 18 (rotatorEnabled) is not a number: x); the default settings are used); "
            "see ky_pz-predict --help\n");
}

// A settings file that is there but cannot be read is no damaged file: it
// may hold the station, so it is refused as an input that cannot be read,
// named by --settings or found in the folder alike.
TEST(PredictProgram, ASettingsFileThatCannotBeReadIsAnInputNotRead) {
  const WorkingFolder folder;
  // Hides the helper of the same name, which would leave this folder and its prepared files for an
  // empty one.
  const auto run = [](const std::vector<std::string>& arguments) {  // in this folder
    std::ostringstream out, err;
    const int status = runPredictProgram(arguments, 1767325860, out, err);
    return Outcome{status, out.str(), err.str()};
  };
  // A complete and valid line, so that only the missing permission can be the reason for a
  // refusal.
  const std::string line = "12.5,-33.25,100,\"SUN\",\"nasa.all\",0,0,0,0,0,0,90,0,360,2,10,10,0\r\n";
  folder.put("closed.dat", line);
  ASSERT_EQ(::chmod("closed.dat", 0), 0);
  std::filesystem::create_directory("folder.dat");
  // Opening a pipe for reading waits until somebody writes to it. Nobody does here, so the program
  // must look at the kind of file first or the test would hang.
  ASSERT_EQ(::mkfifo("pipe.dat", 0600), 0);
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--settings", "closed.dat", "passes"}, "the settings file closed.dat cannot be read: permission denied"},
      {{"--settings", "folder.dat", "passes"}, "the settings file folder.dat cannot be read: is a directory"},
      {{"--settings", "pipe.dat", "passes"}, "the settings file pipe.dat cannot be read: not a regular file"},
      {{"--settings=pipe.dat", "update-elements"}, "the settings file pipe.dat cannot be read: not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    // Starts with status 0, which fails the check below if the run never takes place.
    Outcome r{};
    // A privileged user can read a file whatever its mode, so permission is only denied with that
    // right put aside. The result comes out through r, which the lambda captures by reference.
    ASSERT_TRUE(withoutOverridingPermissions([&] { r = run(c.arguments); }));
    EXPECT_EQ(r.status, exitCode(ExitStatus::NoInput));
    // No pointer to --help: the command line was right, the file was not.
    EXPECT_EQ(r.err, "ky_pz-predict: " + c.err + "\n");
    EXPECT_EQ(r.out, "");
  }
  // The folder's own file, not named: the same, though --station is given.
  std::filesystem::rename("closed.dat", "ky_pz1.dat");
  // Renaming keeps the mode, so ky_pz1.dat is now as closed as closed.dat was.
  Outcome r{};
  ASSERT_TRUE(withoutOverridingPermissions([&] { r = run({"--station", "65,25,0", "passes"}); }));
  EXPECT_EQ(r.status, exitCode(ExitStatus::NoInput));
  EXPECT_EQ(r.err, "ky_pz-predict: the settings file ky_pz1.dat cannot be read: permission denied\n");
  // --no-settings runs without it.
  r = run({"--no-settings", "--station", "65,25,0", "--satellite", "sun", "--count", "1", "ephemeris"});
  // The closed ky_pz1.dat is still in the folder, but it is not consulted.
  EXPECT_EQ(r.status, 0) << r.err;
}

// Values no station has, in a settings file: refused as damaged, with the
// value named, never computed from (an uplink of 1E+12 MHz gave a Doppler
// of -329,752,704 kHz). The same file in the folder: the defaults, and why.
TEST(PredictProgram, ASettingsFileWithImpossibleValuesIsRefusedNamingTheValue) {
  // Completes a line after latitude, longitude and height with values in range, so the one in
  // front is the only fault. The last case spells out its line because its bad value is the
  // seventh.
  const std::string tail = ",\"WORKED\",\"" + kData + "/elements/worked_example.txt\",435.3,145.9,0,0,0,0,90,0,360,2,10,10,0\r\n";
  const struct {
    std::string line;
    // The reason alone; it is expected inside both messages below, with different words around it.
    const char* why;
  } cases[] = {
      {"1000,25.5,10" + tail, "value 1 (latitudeDeg) is 1000, outside -90...90"},
      {"65,-180.5,10" + tail, "value 2 (longitudeDeg) is -180.5, outside -180...360"},
      {"65,25.5,1E+09" + tail, "value 3 (heightM) is 1E+09, outside -500...100000"},
      {"65,25.5,10,\"WORKED\",\"x\",-435.3,1E+12,0,0,0,0,90,0,360,2,10,10,0\r\n",
       "value 7 (uplinkMHz) is 1E+12, outside -300000...300000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A new folder for each case, so that no ky_pz1.dat from the case before is found in the first
    // run.
    const WorkingFolder folder;
    folder.put("station.dat", c.line);
    std::ostringstream out, err;
    EXPECT_EQ(runPredictProgram({"--settings", "station.dat", "ephemeris", "--count", "1"}, 1767325860, out, err),
              exitCode(ExitStatus::DataError));
    // The value is quoted as the file writes it: 1E+09, not 1000000000.
    EXPECT_EQ(err.str(), "ky_pz-predict: cannot read the settings file station.dat: " + std::string(c.why) + "\n");
    EXPECT_EQ(out.str(), "");

    // The same line under the name that is looked for unasked: now it costs a warning, not the
    // run.
    folder.put("ky_pz1.dat", c.line);
    // Fresh streams, as the first pair still holds the refusal.
    std::ostringstream out2, err2;
    EXPECT_EQ(runPredictProgram({"--satellite", "sun", "--station", "65,25,0", "ephemeris", "--count", "1"}, 1767325860,
                                out2, err2),
              0);
    EXPECT_EQ(err2.str(), "ky_pz-predict: ky_pz1.dat is damaged (" + std::string(c.why) +
                              "); the default settings are used\n");
    // A header and one row, computed for the sun from the --station given.
    EXPECT_EQ(lines(out2.str()).size(), 2u);
  }
}

// A stream that takes nothing, as a full disk or a closed standard output.
class RefusingBuffer : public std::streambuf {
 protected:
  // There is no buffer behind the stream, so a single character written to it ends up here, and
  // eof reports the failure.
  int_type overflow(int_type) override { return traits_type::eof(); }
  // Longer text comes this way. Zero characters taken makes the stream go bad, as with overflow;
  // both are needed so that no way of writing gets through.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(PredictProgram, OutputThatCannotBeWrittenIsAnIoErrorOnOneLine) {
  // A short table, one large enough for several threads, the report of passes and the help text:
  // each kind of output has to notice the failure.
  const std::vector<std::vector<std::string>> commands = {
      workedExample({"ephemeris", "--count", "5"}),
      workedExample({"ephemeris", "--count", "40000"}),
      workedExample({"passes", "--start", "2026-01-02T00:00:00"}),
      {"--help"},
  };
  for (const auto& arguments : commands) {
    const WorkingFolder folder;
    RefusingBuffer refusing;
    // The stream only points to the buffer, so the buffer is declared first and outlives it.
    std::ostream out(&refusing);
    std::ostringstream err;
    EXPECT_EQ(runPredictProgram(arguments, 1767325860, out, err), exitCode(ExitStatus::IoError)) << arguments.back();
    EXPECT_EQ(err.str().rfind("ky_pz-predict: the output could not be written", 0), 0u) << err.str();
    // Even 40000 lost rows give one message, not one for each failed write.
    EXPECT_EQ(lines(err.str()).size(), 1u) << err.str();
  }
}

TEST(PredictProgram, HelpListsTheExitStatusesAndTheDefaults) {
  const Outcome r = run({"--help"});
  // The blanks around the numbers are part of the search, so that "  0   done" is found as an
  // entry of the list and not as a digit somewhere else.
  for (const char* text : {"exit status:", "  0   done", "  1   passes: fewer report lines", "  64  the command",
                           "  65  bad data", "  66  an input file", "  73  an output", "  74  an input or output",
                           "  75  update-elements, update-transmitters: try again", "default ky_pz1.dat", "AO-40", "nasa.all",
                           "(default 60)", "(default 5)", "(default 10)", "(default now)"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(PredictProgram, WholeNumbersMayHaveAnExponent) {
  // 3e0 is 3 rows and 6E1 a step of 60 s, so 4 lines are expected with the header.
  const Outcome r = run(workedExample({"ephemeris", "--count", "3e0", "--step", "6E1"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.out).size(), 4u);
}

}  // namespace
}  // namespace ky
