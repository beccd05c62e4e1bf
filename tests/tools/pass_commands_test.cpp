// SPDX-License-Identifier: GPL-3.0-or-later
// passes --exact and schedule through the whole program: what --count
// counts, what is said when fewer passes come, which satellites a schedule
// takes, and the warning for old elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../support/working_folder.h"
#include "tools/predict_program.h"

namespace ky {
namespace {

const std::string kData = KY_TEST_DATA;
const std::string kSets = kData + "/passes/pass_sets.tle";
constexpr long long kNow = 1782075000;  // 2026-06-21T20:50:00Z

struct Outcome {
  int status;
  std::vector<std::string> lines;  // without the headings that name the satellite or the model
  std::string err;
  std::vector<std::string> headings;
};

Outcome run(std::vector<std::string> arguments) {
  const WorkingFolder folder;
  const std::vector<std::string> munich = {"--station", "48,11,500"};
  arguments.insert(arguments.begin(), munich.begin(), munich.end());
  std::ostringstream out, err;
  const int status = runPredictProgram(arguments, kNow, out, err);
  Outcome outcome{status, {}, err.str(), {}};
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) {
    const bool heading = line.rfind("Satellite ", 0) == 0 || line.rfind("Model ", 0) == 0;
    (heading ? outcome.headings : outcome.lines).push_back(line);
  }
  return outcome;
}

// "2026-06-21T21:00" + "Z" of a plain report line, "2026-06-21T20:59:20Z" of
// an exact one: seconds since the start.
long long secondsOf(const std::string& stamp) {
  // Day, hour and minute sit at the same places in both forms. Days are counted from the 21st and
  // the month is not read, so a stamp must lie in the start's own month.
  const int hour = std::stoi(stamp.substr(11, 2)), minute = std::stoi(stamp.substr(14, 2));
  // A stamp without seconds, such as 2026-06-21T21:00Z, is 17 characters long and takes 0 here.
  const int second = stamp.size() > 17 ? std::stoi(stamp.substr(17, 2)) : 0;
  const int day = std::stoi(stamp.substr(8, 2));
  // The start's 20:50 is 75000 s into its day: 20:59:20 is 75560 s and gives 560.
  return ((day - 21) * 24LL + hour) * 3600 + minute * 60 + second - (20 * 3600 + 50 * 60);
}

TEST(PassCommands, ExactCountsPassesThatTheMinuteReportAgreesWith) {
  const std::vector<std::string> leo = {"--elements", kData + "/predict/leo.tle", "--satellite", "KYSAT-LEO",
                                        "passes"};
  std::vector<std::string> exact = leo;
  for (const char* more : {"--exact", "--count", "4"}) exact.push_back(more);
  const Outcome passes = run(exact);
  ASSERT_EQ(passes.status, 0) << passes.err;
  EXPECT_EQ(passes.err, "");
  ASSERT_EQ(passes.lines.size(), 5u);  // the header and four passes
  EXPECT_EQ(passes.lines[0].substr(0, 7), "AOS UTC");

  // The minute report of the same passes: AOS, MaxEL, LOS for each.
  std::vector<std::string> minutes = leo;
  for (const char* more : {"--count", "12"}) minutes.push_back(more);
  const Outcome report = run(minutes);
  ASSERT_EQ(report.lines.size(), 12u);
  for (int pass = 0; pass < 4; ++pass) {
    const std::string& line = passes.lines[std::size_t(pass) + 1];
    std::istringstream fields(line);
    std::string aosStamp, aosAzimuth, maxStamp, maxAzimuth, maxElevation, losStamp, losAzimuth, duration;
    fields >> aosStamp >> aosAzimuth >> maxStamp >> maxAzimuth >> maxElevation >> losStamp >> losAzimuth >> duration;
    const long long aos = secondsOf(aosStamp), los = secondsOf(losStamp);
    const std::string& aosLine = report.lines[std::size_t(pass) * 3];
    const std::string& losLine = report.lines[std::size_t(pass) * 3 + 2];
    ASSERT_EQ(aosLine.substr(0, 3), "AOS");
    ASSERT_EQ(losLine.substr(0, 3), "LOS");
    // The minute steps see each crossing at the first whole minute after it.
    const long long aosMinute = secondsOf(aosLine.substr(38)), losMinute = secondsOf(losLine.substr(38));
    EXPECT_LE(aos, aosMinute) << line;
    EXPECT_GT(aos, aosMinute - 60) << line;
    EXPECT_LE(los, losMinute) << line;
    EXPECT_GT(los, losMinute - 60) << line;
    ASSERT_EQ(duration.size(), 7u) << line;  // h:mm:ss
    const long long seconds = std::stoll(duration.substr(0, 1)) * 3600 + std::stoll(duration.substr(2, 2)) * 60 +
                              std::stoll(duration.substr(5, 2));
    // One second of slack allows for the fractions that the printed times and the duration leave
    // out.
    EXPECT_NEAR(double(seconds), double(los - aos), 1) << line;
  }
}

TEST(PassCommands, FewerPassesThanAskedSayWhatWasFound) {
  const struct {
    const char* satellite;
    const char* maxDays;
    std::size_t rows;
    const char* message;
    int status;
  } cases[] = {
      // A satellite that never sets has its one line: all there is to print.
      {"KYSAT-QO", "2", 1, "ky_pz-predict: above 0 degrees for the whole 2 days\n", 0},
      {"KYSAT-GOES", "2", 0, "ky_pz-predict: no pass within 2 days\n", 1},
      {"KYSAT-LEO", "0.1", 2, "ky_pz-predict: only 2 of 5 passes within 0.1 days\n", 1},
  };
  for (const auto& c : cases) {
    const Outcome r =
        run({"--elements", kSets, "--satellite", c.satellite, "passes", "--exact", "--max-days", c.maxDays});
    EXPECT_EQ(r.status, c.status) << c.satellite;
    EXPECT_EQ(r.err, c.message);
    ASSERT_EQ(r.lines.size(), c.rows + 1) << c.satellite;
    if (c.rows == 1) {
      EXPECT_NE(r.lines[1].find("always up"), std::string::npos) << r.lines[1];
    }
  }
  // --count 0 asks for nothing and gets it.
  const Outcome none = run({"--elements", kSets, "--satellite", "KYSAT-LEO", "passes", "--exact", "--count", "0"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.lines.size(), 1u);
}

TEST(PassCommands, ScheduleTakesTheNamedSatellitesTheSettingsOneOrAll) {
  // Takes the first word of each row after the header, keeps each name once and sorts them, since
  // a satellite has a row for each pass and the order of the rows does not matter here.
  const auto satellitesOf = [](const Outcome& r) {
    std::vector<std::string> names;
    for (std::size_t i = 1; i < r.lines.size(); ++i) {
      const std::string name = r.lines[i].substr(0, r.lines[i].find(' '));
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  // KYSAT-S is not a full name; it selects KYSAT-SSO.
  const Outcome two = run({"--elements", kSets, "--satellite", "KYSAT-S", "--satellite", "KYSAT-LEO", "schedule"});
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(two.lines[0].substr(0, 9), "SATELLITE");
  EXPECT_EQ(satellitesOf(two), (std::vector<std::string>{"KYSAT-LEO", "KYSAT-SSO"}));
  // One header and at least eight passes of the two together.
  EXPECT_GE(two.lines.size(), 9u);  // both pass several times a day

  const Outcome one = run({"--elements", kSets, "--satellite", "AO-40", "schedule", "--hours", "48"});
  EXPECT_EQ(satellitesOf(one), (std::vector<std::string>{"AO-40"}));

  const Outcome all = run({"--elements", kSets, "--all", "schedule", "--min-elevation", "2"});
  // The equatorial one never rises over Munich, nor the one over America.
  EXPECT_EQ(satellitesOf(all), (std::vector<std::string>{"AO-40", "KYSAT-GPS", "KYSAT-HEO", "KYSAT-LEO", "KYSAT-QO",
                                                         "KYSAT-SSO"}));
}

TEST(PassCommands, ElementsFarFromTheStartAreOneWarning) {
  // The set's epoch is 2026-10-27T12:00:00Z, 127.6 days after the start.
  const std::string stale = kData + "/e2e/stale_iss.tle";
  const std::string warning =
      "ky_pz-predict: the element set of ISS (ZARYA) (epoch 2026-10-27T12:00:00Z) is 127.6 days newer than the "
      "start: its positions may be far off\n";
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"passes"}, {"passes", "--exact"}, {"schedule"}, {"ephemeris", "--count", "2"}}) {
    // ISS alone selects ISS (ZARYA), and the warning gives the set's full name.
    std::vector<std::string> arguments = {"--elements", stale, "--satellite", "ISS"};
    arguments.insert(arguments.end(), command.begin(), command.end());
    const Outcome r = run(arguments);
    // The warning leaves the status at 0, and comparing the whole error text also catches a
    // warning written twice or worded differently by one command.
    EXPECT_EQ(r.status, 0) << command[0];
    EXPECT_EQ(r.err, warning) << command[0];
  }
  const Outcome fresh = run({"--elements", kSets, "--satellite", "KYSAT-LEO", "schedule"});
  EXPECT_EQ(fresh.err, "");
  // With several old sets the program writes one line with their number, not a line for each
  // satellite.
  const Outcome many = run({"--elements", kSets, "--all", "schedule", "--start", "2026-09-01T00:00:00"});
  EXPECT_EQ(many.err, "ky_pz-predict: 8 of 8 element sets are more than 30 days from the start: their positions "
                      "may be far off\n");
}

// An epoch of 10:57:46.587 is 10:57:47 in the warning as in the JSON: one
// instant, one text.
TEST(PassCommands, AnEpochIsOneTextInTheWarningAndTheJson) {
  const WorkingFolder folder;
  // The stale set's lines with the epoch day 26300.45678920, checksums made anew.
  const auto withChecksum = [](std::string line) {
    int sum = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
      if (line[i] == '-') sum += 1;
    }
    line.back() = char('0' + sum % 10);
    return line;
  };
  folder.put("epoch.tle", "ISS (ZARYA)\n" +
                              withChecksum("1 25544U 98067A   26300.45678920  .00016717  00000-0  10000-3 0  9990") +
                              "\n" +
                              withChecksum("2 25544  51.6400 100.0000 0001234  95.0000 265.0000 15.50000000500000") +
                              "\n");
  const Outcome r = run({"--elements", folder.path("epoch.tle"), "--satellite", "ISS", "passes", "--exact",
                         "--format", "json", "--count", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("(epoch 2026-10-27T10:57:47Z)"), std::string::npos) << r.err;
  ASSERT_FALSE(r.lines.empty());
  EXPECT_NE(r.lines[0].find("\"element_epoch_utc\":\"2026-10-27T10:57:47Z\""), std::string::npos) << r.lines[0];
}

}  // namespace
}  // namespace ky
