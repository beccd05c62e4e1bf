// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict transmitters and update-transmitters.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "station/settings_file.h"
#include "support/transmitter_fixture.h"
#include "support/working_folder.h"
#include "tools/exit_status.h"
#include "tools/predict_program.h"

namespace ky {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome predict(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int status = runPredictProgram(arguments, 1'782'000'000, out, err);
  return {status, out.str(), err.str()};
}

struct TransmittersCommand : ::testing::Test {
  WorkingFolder folder;
  TransmittersCommand() {
    folder.put("transmitters.json", transmitterFixtureText());
    folder.put("rs44.tle", renumberedFixtureSatellite("RS-44", 44909));
  }
};

TEST_F(TransmittersCommand, ListsASatellitesTransmittersAsThePageDoes) {
  const Outcome r = predict({"--no-settings", "--elements", "rs44.tle", "--satellite", "RS-44", "transmitters"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Satellite RS-44, catalogue number 44909: 2 transmitters\n"
            "Rs44LinearTransponderA  Transponder  USB/LSB   active    down 435610000-435670000       "
            "up 145935000-145995000     inverting  Mode V/U linear transponder\n"
            "Rs44CwBeaconTx4rQw9Lp2  Transmitter  CW        active    down 435605000                 "
            "up -                       CW beacon\n");
}

TEST_F(TransmittersCommand, CsvAndJsonForScriptsTheJsonInTheDatabasesForm) {
  // A number no set of the element file carries is taken as it is; the dead
  // one comes last.
  const Outcome csv = predict({"--no-settings", "--satellite", "24278", "--format", "csv", "transmitters"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "satellite,norad_cat_id,uuid,description,type,mode,uplink_mode,uplink_low_hz,uplink_high_hz,"
            "downlink_low_hz,downlink_high_hz,invert,alive,status\n"
            "24278,24278,Fo29LinearTransponderW,Mode V/U linear transponder,Transponder,USB,LSB,145900000,146000000,"
            "435800000,435900000,true,true,active\n"
            "24278,24278,Fo29CwBeaconPp7gH3kLmN,CW beacon,Transmitter,CW,,,,435795000,,false,true,active\n"
            "24278,24278,Fo29DigitalkerDeadZz81,Digitalker,Transmitter,FM,,,,435910000,,false,false,inactive\n");

  const Outcome json = predict({"--no-settings", "--satellite", "27607", "--satellite", "25544", "--format", "json",
                                "transmitters"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  ASSERT_EQ(document["satellites"].size(), 2u);
  EXPECT_EQ(document["satellites"][0]["norad_cat_id"], 27607);
  const nlohmann::json& so50 = document["satellites"][0]["transmitters"][0];
  EXPECT_EQ(so50["uuid"], "So50FmRepeaterK8mWq3Za");
  EXPECT_EQ(so50["uplink_low"], 145850000);
  EXPECT_TRUE(so50["uplink_high"].is_null());
  EXPECT_EQ(so50["downlink_low"], 436795000);
  EXPECT_EQ(so50["invert"], false);
  EXPECT_EQ(document["satellites"][1]["transmitters"].size(), 3u);
  // What it prints reads back as a transmitters file.
  folder.put("my-transmitters.json", document["satellites"][1]["transmitters"].dump());
  EXPECT_EQ(predict({"--no-settings", "--satellite", "25544", "transmitters"}).err, "");
}

TEST_F(TransmittersCommand, ARefusedFileIsAWarningWithItsPlaceAndAnUnknownNameAnError) {
  folder.put("my-transmitters.json", "[{\"uuid\": \"mine\",\n  \"downlink_low\": true}]");
  const Outcome r = predict({"--no-settings", "--satellite", "44909", "transmitters"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "ky_pz-predict: warning: my-transmitters.json: line 2, column 19: downlink_low is not a number\n");
  EXPECT_NE(r.out.find("2 transmitters"), std::string::npos);

  const Outcome unknown = predict({"--no-settings", "--elements", "rs44.tle", "--satellite", "XW-2A", "transmitters"});
  EXPECT_EQ(unknown.status, exitCode(ExitStatus::DataError)) << unknown.err;
}

TEST_F(TransmittersCommand, TheFilesAreTakenFromTheSettingsFolder) {
  std::filesystem::create_directory(folder.path("station"));
  std::filesystem::rename(folder.path("transmitters.json"), folder.path("station/satnogs.json"));
  StationSettings settings = defaultSettings();
  settings.transmittersFile = "satnogs.json";
  ASSERT_TRUE(writeSettings(settings, folder.path("station/ky_pz1.dat")).ok());
  const Outcome r = predict({"--settings", "station/ky_pz1.dat", "--satellite", "43700", "transmitters"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("3 transmitters"), std::string::npos) << r.out;
}

TEST_F(TransmittersCommand, UpdateTransmittersPutsTheListInPlaceOrKeepsTheOldOne) {
  folder.put("satnogs.json", transmitterFixtureText());
  folder.put("transmitters.json", "[{\"uuid\": \"old\"}]");
  const Outcome updated = predict({"--no-settings", "update-transmitters", "--url", "file://" + folder.path("satnogs.json")});
  ASSERT_EQ(updated.status, 0) << updated.err;
  EXPECT_EQ(updated.out, "transmitters.json updated: 15 transmitters\n");
  EXPECT_EQ(folder.contentOf("transmitters.json"), transmitterFixtureText());
  EXPECT_EQ(folder.contentOf("transmitters.json.old"), "[{\"uuid\": \"old\"}]");

  folder.put("bad.json", "{\"detail\": \"Not found.\"}");
  const Outcome refused =
      predict({"--no-settings", "update-transmitters", "--url", "file://" + folder.path("bad.json"), "--transmitters",
               "transmitters.json"});
  EXPECT_EQ(refused.status, exitCode(ExitStatus::DataError));
  EXPECT_NE(refused.err.find("not updated from file://"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("line 1, column 1: not a JSON array"), std::string::npos) << refused.err;
  EXPECT_EQ(folder.contentOf("transmitters.json"), transmitterFixtureText());

  const Outcome mistake = predict({"update-transmitters", "--keep-missing"});
  EXPECT_EQ(mistake.status, exitCode(ExitStatus::Usage));
}

// The CSV rows of a table, by column name.
std::vector<std::map<std::string, std::string>> csvRows(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names;
  for (std::istringstream header(line); std::getline(header, line, ',');) names.push_back(line);
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    std::map<std::string, std::string> row;
    std::istringstream fields(line);
    for (const std::string& name : names) std::getline(fields, row[name], ',');
    rows.push_back(row);
  }
  return rows;
}

constexpr double kLightKmS = 299792.458;

TEST_F(TransmittersCommand, ATransmitterGivesItsSatellitesRowsItsDialsAtThePlace) {
  folder.put("two.tle", renumberedFixtureSatellite("RS-44", 44909) + renumberedFixtureSatellite("OTHER", 11111));
  const std::vector<std::string> common = {"--no-settings", "--station", "36,-28,10", "--elements", "two.tle",
                                           "--satellite", "RS-44", "--satellite", "OTHER", "--downlink", "435.3",
                                           "--start", "2026-06-21T10:10:00Z", "--count", "2"};
  std::vector<std::string> arguments = common;
  for (const char* more : {"--transmitter", "Rs44LinearTransponderA", "--passband-place", "12000", "ephemeris"})
    arguments.push_back(more);
  const Outcome r = predict(arguments);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = csvRows(r.out);
  ASSERT_EQ(rows.size(), 4u);
  for (const auto& row : rows) {
    const double ratio = std::stod(row.at("range_rate_km_s")) / kLightKmS;
    const bool rs44 = row.at("satellite") == "RS-44";
    // RS-44 at 12 kHz: down 435.622, up 145.983 (inverting); the other on
    // the settings' downlink alone.
    EXPECT_NEAR(std::stod(row.at("receive_hz")), (rs44 ? 435622000.0 : 435300000.0) * (1 - ratio), 2) << r.out;
    if (rs44) EXPECT_NEAR(std::stod(row.at("transmit_hz")), 145983000.0 * (1 + ratio), 2) << r.out;
    else EXPECT_EQ(row.at("transmit_hz"), "0");
  }

  // passes --exact: the dials at AOS, culmination and LOS.
  arguments = common;
  for (const char* more : {"--transmitter", "Rs44LinearTransponderA", "--format", "json", "passes", "--exact"})
    arguments.push_back(more);
  const Outcome passes = predict(arguments);
  ASSERT_EQ(passes.status, 0) << passes.err;
  const nlohmann::json document = nlohmann::json::parse(passes.out);
  const nlohmann::json& first = document["passes"][0];
  ASSERT_EQ(first["satellite"], "RS-44");
  for (const char* key : {"aos_receive_hz", "max_receive_hz", "los_receive_hz", "max_transmit_hz"})
    EXPECT_TRUE(first[key].is_number_integer()) << key;
  // Receding at LOS, coming at AOS: the receive dial below and above 435.640.
  EXPECT_GT(first["aos_receive_hz"].get<double>(), 435640000);
  EXPECT_LT(first["los_receive_hz"].get<double>(), 435640000);
}

TEST_F(TransmittersCommand, QO100ThroughTheConvertersPutsTheDialsBelowTheSatellitesFrequencies) {
  ASSERT_TRUE(writeSettings(qo100Station(defaultSettings()), folder.path("ky_pz1.dat")).ok());
  const Outcome r = predict({"--start", "2026-06-21T10:10:00Z", "--count", "1", "--transmitter",
                             "Qo100NbTransponderSx7e", "--passband-place", "125000", "ephemeris"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = csvRows(r.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(std::stod(rows[0].at("receive_hz")), 10489675000.0 - 9750e6, 20);
  EXPECT_NEAR(std::stod(rows[0].at("transmit_hz")), 2400175000.0 - 1968e6, 20);
}

TEST_F(TransmittersCommand, ATransmitterThatIsNotThereOrAPlaceOutsideItsPassbandIsRefused) {
  const std::vector<std::string> common = {"--no-settings", "--station", "36,-28,10", "--elements", "rs44.tle",
                                           "--satellite", "RS-44"};
  struct Case {
    std::vector<std::string> more;
    ExitStatus status;
    std::string message;
  };
  const Case cases[] = {
      {{"--transmitter", "nobody", "ephemeris"}, ExitStatus::DataError, "no transmitter nobody in transmitters.json"},
      {{"--transmitter", "Rs44LinearTransponderA", "--passband-place", "60001", "ephemeris"}, ExitStatus::Usage,
       "--passband-place lies outside the passband of Rs44LinearTransponderA: 0 to 60000 Hz"},
      {{"--transmitter", "Rs44CwBeaconTx4rQw9Lp2", "--passband-place", "10", "ephemeris"}, ExitStatus::Usage,
       "--passband-place is for a transmitter with a downlink range"},
      {{"--transmitter", "Rs44LinearTransponderA", "passes"}, ExitStatus::Usage,
       "--transmitter is for ephemeris, passes --exact and schedule"},
      {{"--passband-place", "100", "ephemeris"}, ExitStatus::Usage, "--passband-place goes with --transmitter"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = common;
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    const Outcome r = predict(arguments);
    EXPECT_EQ(r.status, exitCode(c.status)) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace ky
