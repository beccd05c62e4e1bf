// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/predict_options.h"
#include "tools/exit_status.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/working_folder.h"
#include "station/settings_file.h"

namespace ky {
namespace {

// Checks how a command line becomes a CommandLine: an action, a command and the options merged
// from defaults, settings file and arguments, or a refusal with its text and exit status. Nothing
// is computed; the tests look only at the returned value. The parse helper works in a new empty
// folder, so tests about settings files call parsePredictCommandLine themselves after writing the
// file. The fixed instant takes the place of the clock and is the start expected when --start is
// not given.
const long long kNow = 1767325860;  // 2026-01-02T03:51:00Z

// In an empty working folder: no ky_pz1.dat.
CommandLine parse(std::vector<std::string> arguments) {
  // A named object keeps the folder in place while the next line looks for ky_pz1.dat; a temporary
  // would be gone at the end of its own statement.
  const WorkingFolder folder;
  return parsePredictCommandLine(arguments, kNow);
}

TEST(PredictOptions, DefaultsWithoutASettingsFileButTheStation) {
  // The defaults' station is nobody's: it must be given.
  const CommandLine refused = parse({"ephemeris"});
  EXPECT_EQ(refused.action, CommandLine::Action::Refuse);
  // Stops the test when there is no refusal, since the next line dereferences it.
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->status, ExitStatus::Usage);
  EXPECT_EQ(refusalText(refused), "no station: give --station LAT,LON,HEIGHT_M or a settings file that holds it");

  const CommandLine line = parse({"ephemeris", "--station", "65.05,25.5,10"});
  ASSERT_EQ(line.action, CommandLine::Action::Run);
  EXPECT_EQ(line.warning, "");
  EXPECT_EQ(line.command, "ephemeris");
  StationSettings defaults;
  applyDefaultSettings(defaults);
  EXPECT_EQ(line.options.settings.satelliteName, defaults.satelliteName);
  EXPECT_EQ(line.options.settings.elementFileName, defaults.elementFileName);
  // The argument gives 65.05, so this holds only while the defaults' latitude is 65.05 as well: a
  // new default needs a new --station value above.
  EXPECT_EQ(line.options.settings.latitudeDeg, defaults.latitudeDeg);
  EXPECT_EQ(line.options.startUnixSeconds, kNow);
  EXPECT_EQ(line.options.stepSeconds, 60);
  // -1 stands for no count given. It cannot be confused with a given one, since --count -1 is
  // refused.
  EXPECT_EQ(line.options.count, -1);
}

TEST(PredictOptions, OverridesApplyOverTheSettingsFile) {
  const std::string path = testing::TempDir() + "/ky_predict_settings.dat";
  StationSettings file;
  applyDefaultSettings(file);
  file.satelliteName = "FROM FILE";
  // The downlink has no option below and must come through from the file; the uplink has one and
  // must give way.
  file.downlinkMHz = 145.8;
  file.uplinkMHz = 435.1;
  ASSERT_EQ(writeSettings(file, path).text(), "");
  // Given before --settings, the overrides still win over the file.
  const CommandLine line = parsePredictCommandLine(
      {"--satellite", "AO-40 ", "passes", "--settings", path, "--station", "-33.5,151.25,120", "--uplink=-435",
       "--elements", "my.tle", "--start", "2026-06-21T10:00:00", "--step", "30", "--count", "5", "--max-days",
       "2.5"},
      kNow);
  ASSERT_EQ(line.action, CommandLine::Action::Run) << refusalText(line);
  const StationSettings& s = line.options.settings;
  EXPECT_EQ(line.command, "passes");
  // The trailing blank belongs to the name and is not trimmed.
  EXPECT_EQ(s.satelliteName, "AO-40 ");
  // A name from --elements stays as typed, without the folder of the settings file in front.
  EXPECT_EQ(s.elementFileName, "my.tle");
  // -33.5 and 151.25 are exact in binary, so the floats can be compared without a tolerance.
  EXPECT_EQ(s.latitudeDeg, -33.5f);
  EXPECT_EQ(s.longitudeDeg, 151.25f);
  EXPECT_EQ(s.heightM, 120);
  EXPECT_EQ(s.downlinkMHz, 145.8);  // from the file
  EXPECT_EQ(s.uplinkMHz, -435);
  // A time without a zone is read as UTC: 1767225600 for 1 January, plus 171 days of 86400 s, plus
  // 36000 s for ten o'clock.
  EXPECT_EQ(line.options.startUnixSeconds, 1782036000);
  EXPECT_EQ(line.options.stepSeconds, 30);
  EXPECT_EQ(line.options.count, 5);
  EXPECT_EQ(line.options.maxDays, 2.5);
  std::remove(path.c_str());
}

// Every command finds a relative element file beside the settings file that
// names it, from whatever folder it runs.
TEST(PredictOptions, ARelativeElementFileIsBesideItsSettingsFile) {
  const WorkingFolder folder;
  std::filesystem::create_directory("station");
  StationSettings file;
  applyDefaultSettings(file);
  // The settings file holds `named`, is written at `settings` and must lead to `found`. The result
  // keeps the form of the settings path, relative or full; a bare ky_pz1.dat adds no "./"; an
  // absolute name and one from --elements are left alone.
  const struct {
    std::string named, settings, found;
    std::vector<std::string> more;
  } cases[] = {
      {"station.tle", "station/ky_pz1.dat", "station/station.tle", {}},
      {"station.tle", folder.path("station/ky_pz1.dat"), folder.path("station/station.tle"), {}},
      {"sub/station.tle", "station/ky_pz1.dat", "station/sub/station.tle", {}},
      {"/srv/elements/amateur.txt", "station/ky_pz1.dat", "/srv/elements/amateur.txt", {}},
      {"station.tle", "ky_pz1.dat", "station.tle", {}},
      {"station.tle", "station/ky_pz1.dat", "given.tle", {"--elements", "given.tle"}},
  };
  for (const auto& c : cases) {
    file.elementFileName = c.named;
    // Cases that share station/ky_pz1.dat each write over the last one's file. No --station is
    // given below: the defaults' station counts as given once a settings file holds it.
    ASSERT_EQ(writeSettings(file, c.settings).text(), "");
    std::vector<std::string> arguments = {"passes", "--settings", c.settings};
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    const CommandLine line = parsePredictCommandLine(arguments, kNow);
    ASSERT_EQ(line.action, CommandLine::Action::Run) << refusalText(line);
    EXPECT_EQ(line.options.settings.elementFileName, c.found) << c.named << " in " << c.settings;
  }
}

TEST(PredictOptions, WholeNumbersAreReadInEveryDecimalForm) {
  // The form is free as long as the value is whole: 2.5e1 is 25 and passes, while 1.5e0 is refused
  // further down. 1e12 is still accepted, 1e13 is not.
  const struct {
    const char* text;
    long long value;
  } cases[] = {{"1e6", 1000000}, {"1E6", 1000000}, {"2.5e1", 25}, {"60.0", 60}, {"+7", 7}, {"1e12", 1000000000000}};
  for (const auto& c : cases) {
    // One text serves both options, so it must suit the stricter: a step of 0 is refused. The
    // parser does not multiply the two, so 1e12 rows of 1e12 s still parse.
    const CommandLine line = parse({"ephemeris", "--count", c.text, "--step", c.text, "--station", "0,0,0"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << c.text << ": " << refusalText(line);
    EXPECT_EQ(line.options.count, c.value) << c.text;
    EXPECT_EQ(line.options.stepSeconds, c.value) << c.text;
  }
}

// What scripts lean on: "--" ends the options, --no-settings reads no
// ky_pz1.dat, --satellite more than once for every command, --threads and
// its default.
TEST(PredictOptions, ScriptingForms) {
  // This folder gets its own ky_pz1.dat, so the calls below bypass parse, which would move to an
  // empty one.
  const WorkingFolder folder;
  StationSettings here;
  applyDefaultSettings(here);
  here.satelliteName = "HERE";
  here.latitudeDeg = 12.5f;
  ASSERT_TRUE(writeSettings(here, "ky_pz1.dat").ok());

  const CommandLine ended = parsePredictCommandLine({"--satellite", "ISS", "--", "passes"}, kNow);
  ASSERT_EQ(ended.action, CommandLine::Action::Run) << refusalText(ended);
  EXPECT_EQ(ended.command, "passes");
  EXPECT_EQ(ended.options.settings.latitudeDeg, 12.5f);  // ky_pz1.dat's station
  // After "--" even --exact is a plain word, hence a second command.
  const CommandLine twice = parsePredictCommandLine({"--", "passes", "--exact"}, kNow);
  EXPECT_EQ(refusalText(twice), "one command only, not both passes and --exact");

  const CommandLine none = parsePredictCommandLine({"--no-settings", "--station", "1,2,3", "ephemeris"}, kNow);
  ASSERT_EQ(none.action, CommandLine::Action::Run) << refusalText(none);
  // AO-40 is the defaults' name; HERE would mean that the file had been read after all.
  EXPECT_EQ(none.options.settings.satelliteName, "AO-40");
  EXPECT_EQ(none.options.settings.latitudeDeg, 1.0f);
  // The station in ky_pz1.dat does not count when the file is ruled out.
  const CommandLine noStation = parsePredictCommandLine({"--no-settings", "ephemeris"}, kNow);
  ASSERT_TRUE(noStation.refusal);
  EXPECT_EQ(noStation.refusal->status, ExitStatus::Usage);

  const CommandLine several =
      parsePredictCommandLine({"--satellite", "ISS", "--satellite", "25544", "ephemeris", "--threads", "3"}, kNow);
  ASSERT_EQ(several.action, CommandLine::Action::Run) << refusalText(several);
  // The names keep their order and their text; a catalogue number is not turned into a number
  // here.
  EXPECT_EQ(several.options.satellites, (std::vector<std::string>{"ISS", "25544"}));
  EXPECT_EQ(several.options.threads, 3u);
  // This line gave no --threads, so it shows the default.
  EXPECT_EQ(ended.options.threads, processorsToRunOn());
  EXPECT_GE(processorsToRunOn(), 1u);
}

// An unknown option alone is refused, so the parser may not stop at the first mistake: a --help
// after it still has to count.
TEST(PredictOptions, HelpWinsOverEverything) {
  EXPECT_EQ(parse({"--bogus", "--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parse({"--help", "--bogus"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parse({"ephemeris", "-h"}).action, CommandLine::Action::Help);
}

TEST(PredictOptions, RefusalsSayWhatIsWrong) {
  // Each row has one mistake and expects the whole text. Rows without --station still expect their
  // own message, so a missing station must be reported after these checks. The limits are tried
  // from just outside: 300000.5 MHz against 300000, and two or four station numbers against three.
  // A name of blanks counts as empty.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{}, "no command given: ephemeris, passes, schedule or transmitters"},
      {{"track"}, "unknown command: track"},
      {{"ephemeris", "passes"}, "one command only, not both ephemeris and passes"},
      {{"ephemeris", "--bogus", "1"}, "unknown option: --bogus"},
      {{"ephemeris", "--step"}, "--step needs a value"},
      {{"ephemeris", "--step", "0"}, "bad value for --step: 0"},
      {{"ephemeris", "--step", "1.5"}, "bad value for --step: 1.5"},
      {{"ephemeris", "--count", "-1"}, "bad value for --count: -1"},
      {{"ephemeris", "--count", "ten"}, "bad value for --count: ten"},
      {{"ephemeris", "--count", "1.5e0"}, "bad value for --count: 1.5e0"},
      {{"ephemeris", "--count", "1e13"}, "bad value for --count: 1e13"},
      {{"ephemeris", "--count", ""}, "bad value for --count: "},
      {{"ephemeris", "--start", "2026-02-30T00:00:00"}, "bad value for --start: 2026-02-30T00:00:00"},
      {{"ephemeris", "--station", "65,25"}, "bad value for --station: 65,25"},
      {{"ephemeris", "--station", "65,25,0,1"}, "bad value for --station: 65,25,0,1"},
      {{"ephemeris", "--station", "65,,0"}, "bad value for --station: 65,,0"},
      {{"ephemeris", "--downlink", "1e39"}, "bad value for --downlink: 1e39 (MHz, -300000..300000)"},
      {{"ephemeris", "--downlink", "300000.5"}, "bad value for --downlink: 300000.5 (MHz, -300000..300000)"},
      {{"ephemeris", "--uplink", "-1E+12"}, "bad value for --uplink: -1E+12 (MHz, -300000..300000)"},
      {{"ephemeris", "--uplink", ""}, "bad value for --uplink:  (MHz, -300000..300000)"},
      {{"passes", "--max-days", "0"}, "bad value for --max-days: 0"},
      {{"passes", "--satellite", ""}, "bad value for --satellite: an empty name selects no satellite"},
      {{"passes", "--satellite", "   "}, "bad value for --satellite: an empty name selects no satellite"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parse(c.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::Refuse) << c.message;
    // This is the bare text; the program name in front and the pointer to --help are added when
    // the program prints it.
    EXPECT_EQ(refusalText(line), c.message);
    // A bad value is a mistake in the command line.
    ASSERT_TRUE(line.refusal) << c.message;
    EXPECT_EQ(line.refusal->status, ExitStatus::Usage) << c.message;
  }
}

}  // namespace
}  // namespace ky
