// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/search_station.h"
#include "tools/exit_status.h"
#include "tools/passes_command.h"
#include "tools/utc_time.h"

namespace ky {
namespace {

constexpr long long kDownStart = 1782075000;     // 2026-06-21 20:50:00 UTC
constexpr long long kSinkingStart = 1782081690;  // 2026-06-21 22:41:30 UTC

struct CommandRun {
  int status = 0;
  std::string heading;  // the line that names the satellite and the model
  std::vector<std::string> lines;
  std::string errors;
};

CommandRun runPasses(const std::string& file, const std::string& name, long long start,
                     long long count = -1, double maxDays = 10) {
  PredictOptions options;
  options.settings = searchStation(file, name);
  options.startUnixSeconds = start;
  options.count = count;
  options.maxDays = maxDays;
  std::ostringstream out, err;
  CommandRun run;
  run.status = runPassesCommand(options, out, err);
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) run.lines.push_back(line);
  if (!run.lines.empty() && run.lines[0].rfind("Satellite ", 0) == 0) {
    run.heading = run.lines[0];
    run.lines.erase(run.lines.begin());
  }
  run.errors = err.str();
  return run;
}

TEST(PassesCommand, PrintsTheScreenLinesWithTheInstantOfEachEvent) {
  const CommandRun down = runPasses("leo.tle", "KYSAT-LEO", kDownStart);
  EXPECT_EQ(down.status, 0);
  EXPECT_EQ(down.heading, "Satellite KYSAT-LEO, catalogue number 90001, model classic");
  const std::vector<std::string> expectedDown = {
      "AOS       0 h 10 min   188.3     2.1  2026-06-21T21:00Z",
      "MaxEL     0 h 14 min   132.4    12.9  2026-06-21T21:04Z",
      "LOS       0 h 19 min    74.3    -1.6  2026-06-21T21:09Z",
      "AOS       1 h 45 min   236.9     1.2  2026-06-21T22:35Z",
      "MaxEL     1 h 50 min   168.6    65.9  2026-06-21T22:40Z"};
  EXPECT_EQ(down.lines, expectedDown);
  EXPECT_EQ(down.errors, "");

  // Started at half a minute: the instants are rounded to the nearest
  // minute, the half up; the next day's date follows midnight.
  const CommandRun sinking = runPasses("leo.tle", "KYSAT-LEO", kSinkingStart);
  const std::vector<std::string> expectedSinking = {
      "Now       0 h  0 min    79.3    30.5  2026-06-21T22:42Z",
      "LOS       0 h  5 min    67.0    -3.3  2026-06-21T22:47Z",
      "AOS       1 h 31 min   271.7     3.9  2026-06-22T00:13Z",
      "MaxEL     1 h 35 min   323.1    42.1  2026-06-22T00:17Z",
      "LOS       1 h 41 min    73.9    -0.4  2026-06-22T00:23Z"};
  EXPECT_EQ(sinking.lines, expectedSinking);
}

TEST(PassesCommand, CountGivesThatManyLinesWhoseInstantsAgreeWithTheirTimes) {
  const CommandRun run = runPasses("leo.tle", "KYSAT-LEO", kDownStart, 8);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 8u);
  const char* events[] = {"AOS  ", "MaxEL", "LOS  ", "AOS  ", "MaxEL", "LOS  ", "AOS  ", "MaxEL"};
  for (int i = 0; i < 8; ++i) {
    const std::string& line = run.lines[std::size_t(i)];
    EXPECT_EQ(line.substr(0, 5), events[i]) << line;
    // 20:50 plus the hours and minutes of the line is the printed instant.
    const int minutes = std::stoi(line.substr(7, 4)) * 60 + std::stoi(line.substr(14, 2)) + 20 * 60 + 50;
    char instant[32];
    std::snprintf(instant, sizeof instant, "2026-06-%02dT%02d:%02dZ", 21 + minutes / 1440,
                  minutes % 1440 / 60, minutes % 60);
    EXPECT_EQ(line.substr(38), instant) << line;
  }
}

// Over weeks the 32-bit offset of the search runs away from start + steps x
// 60 s by minutes; each stamp must stay the instant its line was evaluated
// at, which the line's own hours and minutes count from the start.
TEST(PassesCommand, StampsOfAWeeksLongSearchAgreeWithTheirHoursAndMinutes) {
  const CommandRun run = runPasses("leo.tle", "KYSAT-LEO", kDownStart, 400, 30);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 400u);
  long long latestMinutes = 0;
  for (const std::string& line : run.lines) {
    const long long minutes = std::stoll(line.substr(7, 4)) * 60 + std::stoll(line.substr(14, 2));
    latestMinutes = minutes;
    const long long instant = kDownStart + minutes * 60;
    const std::string expected = utcText(instant).substr(0, 16) + "Z";
    EXPECT_EQ(line.substr(38), expected) << line;
  }
  EXPECT_GT(latestMinutes, 14 * 1440);  // the last line lies weeks ahead
}

TEST(PassesCommand, SatelliteThatNeverRisesEndsWithStatusOneAfterMaxDays) {
  const CommandRun run = runPasses("geo.tle", "KYSAT-GEO", kDownStart, -1, 3);
  EXPECT_EQ(run.status, exitCode(ExitStatus::FewerPasses));
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(run.errors, "ky_pz-predict: no pass found within 3 days\n");

  // Too short a span for five lines: the lines found, then status 1.
  const CommandRun shortRun = runPasses("leo.tle", "KYSAT-LEO", kDownStart, -1, 0.05);
  EXPECT_EQ(shortRun.status, exitCode(ExitStatus::FewerPasses));
  EXPECT_EQ(shortRun.lines.size(), 3u);
  EXPECT_EQ(shortRun.errors, "ky_pz-predict: only 3 of 5 report lines within 0.05 days\n");
}

TEST(PassesCommand, MissingElementSetIsAnErrorNotAnEmptyReport) {
  const CommandRun run = runPasses("leo.tle", "NO-SUCH-SAT", kDownStart);
  EXPECT_EQ(run.status, exitCode(ExitStatus::DataError));
  EXPECT_TRUE(run.lines.empty());
  EXPECT_NE(run.errors.find("NO-SUCH-SAT"), std::string::npos);
}

TEST(PassesCommand, SearchPastTheYear9999IsRefused) {
  const long long lateStart = 253402300799 - 86400;  // 9999-12-30T23:59:59
  const CommandRun run = runPasses("leo.tle", "KYSAT-LEO", lateStart, -1, 2);
  EXPECT_EQ(run.status, exitCode(ExitStatus::Usage));
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(run.errors, "ky_pz-predict: the search must stay within the years 1 to 9999\n");
}

}  // namespace
}  // namespace ky
