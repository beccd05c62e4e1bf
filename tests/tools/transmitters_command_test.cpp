// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict transmitters and update-transmitters.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ky
