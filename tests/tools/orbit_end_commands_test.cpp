// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict and the end of an orbit: the passes before a decay and the
// decay said, in every command and format; the epoch as the model in use
// reads it; fields SGP4 refuses with their columns named; --dut1.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/working_folder.h"
#include "tools/predict_options.h"
#include "tools/predict_program.h"
#include "tools/utc_time.h"

namespace ky {
namespace {

const std::string kData = KY_TEST_DATA;
const std::string kDecaySets = kData + "/passes/decay_sets.tle";
const std::string kFieldCases = kData + "/predict/field_cases.tle";
const long long kNow = 1782043200;  // 2026-06-21T12:00:00Z

struct Outcome {
  int status;
  std::string out, err;
};

Outcome run(std::vector<std::string> arguments) {
  const WorkingFolder folder;
  arguments.insert(arguments.end(), {"--station", "48,11,500"});
  std::ostringstream out, err;
  const int status = runPredictProgram(arguments, kNow, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// SGP4 gives up on KYSAT-DECAY-04 at 2026-06-23 16:34:29, its orbit spent
// by drag (python-sgp4 and the program alike, decay_events.csv).
TEST(OrbitEndCommands, PassesStopAtTheDecayAndSayWhen) {
  const std::vector<std::string> set = {"--elements", kDecaySets, "--satellite", "KYSAT-DECAY-04", "--model", "sgp4"};
  // The report lines of the four hours before it: fewer than five.
  std::vector<std::string> passes = set;
  passes.insert(passes.end(), {"--start", "2026-06-23T12:30:00Z", "passes"});
  const Outcome minutes = run(passes);
  EXPECT_EQ(minutes.status, 1);
  const std::size_t printed = lines(minutes.out).size() - 1;  // after the satellite's heading line
  EXPECT_GE(printed, 2u);
  EXPECT_LT(printed, 5u);
  EXPECT_EQ(minutes.err,
            "ky_pz-predict: decayed about 2026-06-23T16:34Z: SGP4: the mean eccentricity has left 0 to 1 (orbit "
            "decaying); " + std::to_string(printed) + " of 5 report lines before it\n");

  // Every pass from the epoch to the decay, to the second.
  std::vector<std::string> exact = set;
  exact.insert(exact.end(), {"--start", "2026-06-21T06:00:00Z", "passes", "--exact", "--count", "50", "--format",
                             "csv"});
  const Outcome all = run(exact);
  EXPECT_EQ(all.status, 1);
  const std::size_t found = lines(all.out).size() - 1;
  EXPECT_GE(found, 6u);
  EXPECT_EQ(all.err.rfind("ky_pz-predict: decayed about 2026-06-23T16:34:", 0), 0u) << all.err;
  EXPECT_NE(all.err.find("Z: SGP4: the mean eccentricity has left 0 to 1 (orbit decaying); " + std::to_string(found) +
                         " of 50 passes before it\n"),
            std::string::npos)
      << all.err;
  // As many as there are before it: done.
  exact[exact.size() - 3] = std::to_string(found);
  const Outcome enough = run(exact);
  EXPECT_EQ(enough.status, 0) << enough.err;
  EXPECT_EQ(enough.out, all.out);
  EXPECT_EQ(enough.err, "");
}

TEST(OrbitEndCommands, TheScheduleListsThePassesThenTheDecayInEveryFormat) {
  const std::vector<std::string> schedule = {"--elements", kDecaySets, "--satellite", "KYSAT-DECAY-04", "--satellite",
                                             "KYSAT-DECAY-13", "--model", "sgp4", "--start", "2026-06-23T06:00:00Z",
                                             "schedule"};
  const Outcome text = run(schedule);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.err, "");
  const std::vector<std::string> rows = lines(text.out);
  std::vector<std::string> decays;
  for (const std::string& row : rows)
    if (row.find("decayed about") != std::string::npos) decays.push_back(row);
  // KYSAT-DECAY-13 comes down half an hour after the start, before any
  // pass: its row is the first; KYSAT-DECAY-04's passes come before its own.
  ASSERT_EQ(decays.size(), 2u) << text.out;
  EXPECT_EQ(rows.at(2), decays[0]);  // after the model's line and the header
  EXPECT_EQ(decays[0].rfind("KYSAT-DECAY-13            decayed about 2026-06-23T06:27:4", 0), 0u) << decays[0];
  EXPECT_EQ(decays[1].rfind("KYSAT-DECAY-04            decayed about 2026-06-23T16:34:", 0), 0u) << decays[1];
  EXPECT_EQ(rows.back(), decays[1]);
  EXPECT_NE(decays[1].find("Z: SGP4: the mean eccentricity has left 0 to 1 (orbit decaying)"), std::string::npos);

  std::vector<std::string> csv = schedule;
  csv.insert(csv.end(), {"--format", "csv"});
  const std::vector<std::string> table = lines(run(csv).out);
  EXPECT_EQ(table.at(0).substr(table[0].rfind(",orbit_end_utc")), ",orbit_end_utc,orbit_end_reason");
  std::size_t ends = 0;
  for (std::size_t i = 1; i < table.size(); ++i) {
    const bool end = !table[i].ends_with(",,");
    ends += end;
    if (end) {
      // The pass columns empty, then when and why, as the text row says it.
      EXPECT_EQ(table[i].find(",,,,,,,,,0,910"), table[i].find(',')) << table[i];
      const std::string why = "SGP4: the mean eccentricity has left 0 to 1 (orbit decaying)";
      ASSERT_TRUE(table[i].ends_with("," + why)) << table[i];
      const std::string rest = table[i].substr(0, table[i].size() - why.size() - 1);
      const std::string stamp = rest.substr(rest.rfind(',') + 1);
      EXPECT_EQ(stamp.substr(0, 11), "2026-06-23T") << table[i];
      EXPECT_NE(text.out.find(stamp + ": " + why), std::string::npos) << table[i];
    }
  }
  EXPECT_EQ(ends, 2u);
  EXPECT_EQ(table.size() + 1, rows.size());  // text has the model's line too

  std::vector<std::string> json = schedule;
  json.insert(json.end(), {"--format", "json"});
  const nlohmann::json document = nlohmann::json::parse(run(json).out);
  ASSERT_EQ(document["satellites"].size(), 2u);
  for (const auto& satellite : document["satellites"]) {
    ASSERT_TRUE(satellite.contains("orbit_end_utc")) << satellite.dump();
    EXPECT_EQ(satellite["decayed"], true);
  }
  EXPECT_EQ(std::string(document["satellites"][0]["orbit_end_utc"]).substr(0, 17), "2026-06-23T16:34:");
  EXPECT_EQ(std::string(document["satellites"][1]["orbit_end_utc"]).substr(0, 17), "2026-06-23T06:27:");
  EXPECT_EQ(document["passes"].size() + 2, rows.size() - 2);
  EXPECT_TRUE(document["failures"].empty());
}

// KYSAT-DECAY-04's orbit ends at 16:34:29.47 (python-sgp4 and the program
// alike, to the millisecond): the rows before it, then the end, and a JSON
// document that stays whole.
const std::string kEnd04 = "ky_pz-predict: the orbit of element set KYSAT-DECAY-04 in " + kDecaySets +
                           " ends at 2026-06-23T16:34:29Z: SGP4: the mean eccentricity has left 0 to 1 (orbit "
                           "decaying)\n";

std::vector<std::string> ephemerisOf(const std::vector<std::string>& satellites, const std::string& start,
                                     const std::string& format, long long count = 20) {
  std::vector<std::string> arguments = {"--elements", kDecaySets, "--model", "sgp4", "--start", start,
                                        "--step", "1", "--count", std::to_string(count), "--format", format,
                                        "ephemeris"};
  for (const std::string& satellite : satellites) arguments.insert(arguments.end(), {"--satellite", satellite});
  return arguments;
}

TEST(OrbitEndCommands, AnEphemerisStopsItsRowsAndKeepsItsDocumentWhole) {
  const struct {
    const char* start;
    std::size_t rows;
  } cases[] = {{"2026-06-23T16:34:20Z", 10}, {"2026-06-23T16:34:29.400Z", 1}, {"2026-06-23T17:00:00Z", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const Outcome json = run(ephemerisOf({"KYSAT-DECAY-04"}, c.start, "json"));
    EXPECT_EQ(json.status, 65);
    EXPECT_EQ(json.err, kEnd04);
    ASSERT_TRUE(nlohmann::json::accept(json.out)) << json.out.substr(json.out.size() - std::min<std::size_t>(200, json.out.size()));
    const nlohmann::json document = nlohmann::json::parse(json.out);
    EXPECT_EQ(document["rows"].size(), c.rows);
    EXPECT_EQ(document["orbit_ends"],
              nlohmann::json::parse(R"j([{"name":"KYSAT-DECAY-04","catalogue_number":91003,)j"
                                    R"j("orbit_end_utc":"2026-06-23T16:34:29Z","orbit_end_reason":)j"
                                    R"j("SGP4: the mean eccentricity has left 0 to 1 (orbit decaying)","decayed":true}])j"));
    const Outcome csv = run(ephemerisOf({"KYSAT-DECAY-04"}, c.start, "csv"));
    EXPECT_EQ(csv.status, 65);
    EXPECT_EQ(csv.err, kEnd04);
    const std::vector<std::string> table = lines(csv.out);
    ASSERT_EQ(table.size(), c.rows + 1);
    EXPECT_EQ(csv.out.back(), '\n');
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_EQ(table[i].substr(0, 17), "2026-06-23T16:34:");
  }
  // A table without an end has no orbit_ends.
  const Outcome whole = run(ephemerisOf({"KYSAT-DECAY-04"}, "2026-06-23T16:00:00Z", "json"));
  EXPECT_EQ(whole.status, 0);
  EXPECT_FALSE(nlohmann::json::parse(whole.out).contains("orbit_ends"));
}

// The satellite of each row, in order, and how many rows it has in a row.
std::vector<std::pair<std::string, std::size_t>> runsOfSatellites(const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::size_t>> runs;
  for (const std::string& name : names) {
    if (runs.empty() || runs.back().first != name) runs.emplace_back(name, 0);
    ++runs.back().second;
  }
  return runs;
}

// KYSAT-DECAY-13 has come down before the start, KYSAT-DECAY-04 comes down
// within the table, KYSAT-DECAY-07 goes on: each one's rows and end, in
// every format, the table split into blocks on several threads or not.
TEST(OrbitEndCommands, OneSatellitesEndLeavesTheOthersRows) {
  const std::vector<std::string> three = {"KYSAT-DECAY-13", "KYSAT-DECAY-04", "KYSAT-DECAY-07"};
  const std::string end13 = "ky_pz-predict: the orbit of element set KYSAT-DECAY-13 in " + kDecaySets +
                            " ends at 2026-06-23T06:27:49Z: SGP4: the mean eccentricity has left 0 to 1 (orbit "
                            "decaying)\n";
  const struct {
    const char* start;
    long long count;
    std::size_t rowsOf04;
  } cases[] = {{"2026-06-23T16:34:20Z", 20, 10}, {"2026-06-23T11:00:00Z", 40'000, 20'070}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"KYSAT-DECAY-04", c.rowsOf04}, {"KYSAT-DECAY-07", std::size_t(c.count)}};
    std::vector<std::string> csvArguments = ephemerisOf(three, c.start, "csv", c.count);
    csvArguments.insert(csvArguments.end(), {"--threads", "4"});
    const Outcome csv = run(csvArguments);
    EXPECT_EQ(csv.status, 65);
    EXPECT_EQ(csv.err, end13 + kEnd04);
    std::vector<std::string> names;
    const std::vector<std::string> table = lines(csv.out);
    for (std::size_t i = 1; i < table.size(); ++i) {
      const std::size_t name = table[i].find(",KYSAT-");
      ASSERT_NE(name, std::string::npos) << table[i];
      names.push_back(table[i].substr(name + 1, 14));
    }
    EXPECT_EQ(runsOfSatellites(names), expected);

    std::vector<std::string> jsonArguments = ephemerisOf(three, c.start, "json", c.count);
    jsonArguments.insert(jsonArguments.end(), {"--threads", "4"});
    const Outcome json = run(jsonArguments);
    EXPECT_EQ(json.status, 65);
    EXPECT_EQ(json.err, csv.err);
    ASSERT_TRUE(nlohmann::json::accept(json.out));
    const nlohmann::json document = nlohmann::json::parse(json.out);
    names.clear();
    for (const auto& row : document["rows"]) names.push_back(row["satellite"]);
    EXPECT_EQ(runsOfSatellites(names), expected);
    ASSERT_EQ(document["orbit_ends"].size(), 2u);
    EXPECT_EQ(document["orbit_ends"][0]["name"], "KYSAT-DECAY-13");
    EXPECT_EQ(document["orbit_ends"][1]["name"], "KYSAT-DECAY-04");
  }
}

// The end of a set's orbit is one instant, to the second, in every command:
// the one-second rows of the ephemeris give the end that passes --exact and
// the schedule give.
TEST(OrbitEndCommands, EveryCommandGivesTheSameEnd) {
  std::ifstream file(kDecaySets);
  std::vector<std::string> names;
  for (std::string line; std::getline(file, line);)
    if (!line.starts_with("1 ") && !line.starts_with("2 ")) names.push_back(line);
  ASSERT_EQ(names.size(), 16u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::vector<std::string> set = {"--elements", kDecaySets, "--satellite", name, "--model", "sgp4"};
    std::vector<std::string> arguments = set;
    arguments.insert(arguments.end(), {"--count", "1", "--format", "json", "ephemeris"});
    const std::string epoch = nlohmann::json::parse(run(arguments).out)["element_epoch_utc"];
    arguments = set;
    arguments.insert(arguments.end(),
                     {"--start", epoch, "passes", "--exact", "--max-days", "20", "--count", "9999", "--format", "json"});
    const nlohmann::json passes = nlohmann::json::parse(run(arguments).out);
    ASSERT_TRUE(passes["satellites"][0].contains("orbit_end_utc"));
    const std::string end = passes["satellites"][0]["orbit_end_utc"];
    const long long endSecond = [&] {
      long long second = 0;
      int millis = 0;
      EXPECT_TRUE(parseStartText(end, kNow, second, millis)) << end;
      return second;
    }();

    arguments = set;
    arguments.insert(arguments.end(), {"--start", utcText(endSecond - 30), "--step", "1", "--count", "60", "ephemeris"});
    const Outcome rows = run(arguments);
    EXPECT_EQ(rows.status, 65);
    EXPECT_NE(rows.err.find(" ends at " + end + ": "), std::string::npos) << rows.err;

    arguments = set;
    arguments.insert(arguments.end(),
                     {"--start", utcText(endSecond - 3600), "--hours", "2", "--format", "json", "schedule"});
    const nlohmann::json schedule = nlohmann::json::parse(run(arguments).out);
    EXPECT_EQ(schedule["satellites"][0]["orbit_end_utc"], end);
  }
}

// The epoch shown, written and used for the age is the one of the model in
// use: a 1998 set is of 1998 for SGP4, of 2098 for the classic model (2000
// plus the two digits, as that model has always read them).
TEST(OrbitEndCommands, TheEpochIsTheModelsReading) {
  const auto epochOf = [](const std::string& satellite, const std::string& model) {
    const Outcome r = run({"ephemeris", "--elements", kFieldCases, "--satellite", satellite, "--model", model,
                           "--count", "1", "--format", "json", "--start", "2026-03-01T00:00:00Z"});
    EXPECT_EQ(r.status, 0) << r.err;
    const nlohmann::json document = nlohmann::json::parse(r.out);
    return std::make_pair(std::string(document["element_epoch_utc"]), double(document["element_age_days"]));
  };
  EXPECT_EQ(epochOf("ISS 1998", "sgp4"), std::make_pair(std::string("1998-11-20T22:00:01Z"), 9962.083));
  EXPECT_EQ(epochOf("ISS 1998", "classic").first, "2098-11-20T22:00:01Z");
  // The classic model reads "26 50.50000000" as day 50.5 of 2026, and shows
  // that day: not the 650.5 of the packed columns read as one number.
  EXPECT_EQ(epochOf("DAY WITH A BLANK", "classic"), std::make_pair(std::string("2026-02-19T12:00:00Z"), 9.5));
}

TEST(OrbitEndCommands, FieldsSgp4CannotReadAreRefusedWithTheirColumns) {
  const struct {
    const char* satellite;
    const char* why;
  } cases[] = {
      {"DAY WITH A BLANK", "SGP4: line 1 columns 19-32 (epoch) do not read: \"26 50.50000000\""},
      {"BSTAR WITH A BLANK", "SGP4: line 1 columns 54-61 (drag term B*) do not read: \"  1027-3\""},
      {"INCLINATION 181", "SGP4: line 2 columns 9-16 (inclination) are not 0 to 180 degrees: \"181.0000\""},
  };
  for (const auto& c : cases) {
    const Outcome r = run({"ephemeris", "--elements", kFieldCases, "--satellite", c.satellite, "--model", "sgp4"});
    EXPECT_EQ(r.status, 65) << c.satellite;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("ky_pz-predict: orbit computation failed for element set ") + c.satellite + " in " +
                         kFieldCases + ": " + c.why + "\n");
  }
}

TEST(OrbitEndCommands, Dut1TurnsTheEarthForSgp4) {
  const CommandLine given = parsePredictCommandLine({"ephemeris", "--station", "48,11,500", "--dut1", "-0.25"}, kNow);
  ASSERT_EQ(given.action, CommandLine::Action::Run) << refusalText(given);
  EXPECT_EQ(given.options.settings.ut1MinusUtcS, -0.25f);
  for (const char* value : {"0.95", "-1", "x", ""}) {
    const CommandLine refused =
        parsePredictCommandLine({"ephemeris", "--station", "48,11,500", "--dut1", value}, kNow);
    EXPECT_EQ(refused.action, CommandLine::Action::Refuse) << value;
    EXPECT_EQ(refusalText(refused), std::string("bad value for --dut1: ") + value + " (-0.9 to 0.9 s)");
  }
  const auto subLongitude = [](const std::string& model, const std::string& dut1) {
    const Outcome r = run({"ephemeris", "--elements", kFieldCases, "--satellite", "ISS 1998", "--model", model,
                           "--count", "1", "--format", "json", "--start", "1998-11-21T00:00:00Z", "--dut1", dut1});
    EXPECT_EQ(r.status, 0) << r.err;
    return double(nlohmann::json::parse(r.out)["rows"][0]["sub_longitude_deg"]);
  };
  // 0.5 s of the Earth's turn westward; the classic model takes UT1 as UTC.
  EXPECT_NEAR(subLongitude("sgp4", "0") - subLongitude("sgp4", "0.5"), 0.5 * 360.985647 / 86400, 1e-5);
  EXPECT_EQ(subLongitude("classic", "0"), subLongitude("classic", "0.5"));
}

}  // namespace
}  // namespace ky
