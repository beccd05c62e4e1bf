// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/transmitter_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/transmitter_fixture.h"
#include "support/working_folder.h"

namespace ky {
namespace {

// The catalogue is fed real files in a working folder, refreshed with the names transmitterFilesOf
// derives from the settings, and then asked for one satellite's entries, for a single entry or for
// the problems met. Every answer reflects the last refresh, so a file changed on disk counts only
// after the next one. The uuids alone are enough to compare both the choice of entries and their
// order.
std::vector<std::string> uuidsOf(const std::vector<Transmitter>& list) {
  std::vector<std::string> uuids;
  for (const Transmitter& t : list) uuids.push_back(t.uuid);
  return uuids;
}

TEST(TransmitterCatalogue, ASatellitesTransmittersComeLiveFirstAndDeadLast) {
  const WorkingFolder folder;
  folder.put(kDefaultTransmittersFile, transmitterFixtureText());
  TransmitterCatalogue catalogue;
  catalogue.refresh(transmitterFilesOf(StationSettings{}));
  EXPECT_TRUE(catalogue.read().problems.empty());
  EXPECT_EQ(uuidsOf(catalogue.ofSatellite(24278)),
            (std::vector<std::string>{"Fo29LinearTransponderW", "Fo29CwBeaconPp7gH3kLmN", "Fo29DigitalkerDeadZz81"}));
  EXPECT_EQ(catalogue.ofSatellite(25544).size(), 3u);
  EXPECT_TRUE(catalogue.ofSatellite(99999).empty());
  // An entry is found by number and uuid together: the same uuid under another satellite's number
  // gives nothing.
  EXPECT_TRUE(catalogue.find(44909, "Rs44LinearTransponderA").has_value());
  EXPECT_FALSE(catalogue.find(25544, "Rs44LinearTransponderA").has_value());
}

TEST(TransmitterCatalogue, TheOperatorsFileIsLaidOverAndARefusedFileGivesNothingButItsReason) {
  const WorkingFolder folder;
  StationSettings settings;
  settings.transmittersFile = "satnogs.json";
  folder.put("satnogs.json", transmitterFixtureText());
  // This uuid is also in the database file, so the entry replaces that one and the satellite still
  // has one transmitter, not two.
  folder.put(kOwnTransmittersFile,
             R"([{"uuid": "So50FmRepeaterK8mWq3Za", "description": "SO-50 my way", "downlink_low": 436795000,
                  "uplink_low": 145850000, "mode": "FM", "norad_cat_id": 27607}])");
  TransmitterCatalogue catalogue;
  catalogue.refresh(transmitterFilesOf(settings));
  ASSERT_EQ(catalogue.ofSatellite(27607).size(), 1u);
  EXPECT_EQ(catalogue.ofSatellite(27607)[0].description, "SO-50 my way");

  // Changed on disk: read again; refused, the database's entries stay.
  folder.put(kOwnTransmittersFile, "[{\"uuid\": 5}]");
  catalogue.refresh(transmitterFilesOf(settings));
  EXPECT_EQ(catalogue.ofSatellite(27607)[0].description, "Mode V/U FM - 67.0 Hz CTCSS");
  ASSERT_EQ(catalogue.read().problems.size(), 1u);
  // Columns count from 1: the 5 is the eleventh character of the line.
  EXPECT_EQ(catalogue.read().problems[0], "my-transmitters.json: line 1, column 11: uuid is not a text");

  // The operator's file is still the refused one, so now both files fail: two problems, and no
  // entries left over from the earlier refreshes.
  folder.put("satnogs.json", "not json");
  catalogue.refresh(transmitterFilesOf(settings));
  EXPECT_TRUE(catalogue.read().transmitters.empty());
  EXPECT_EQ(catalogue.read().problems.size(), 2u);
}

TEST(TransmitterCatalogue, MissingFilesAreNoProblemAndNamesFollowTheFolder) {
  const WorkingFolder folder;
  TransmitterCatalogue catalogue;
  catalogue.refresh(transmitterFilesOf(StationSettings{}));
  // A missing database has its own flag, so a first start without one is not reported as a fault.
  EXPECT_TRUE(catalogue.read().databaseMissing);
  EXPECT_TRUE(catalogue.read().problems.empty());
  StationSettings settings;
  settings.transmittersFile = "/srv/satnogs.json";
  // The folder is put before the operator's file name only; an absolute database path stays as it
  // is.
  EXPECT_EQ(transmitterFilesOf(settings, "station/"), (TransmitterFiles{"/srv/satnogs.json", "station/my-transmitters.json"}));
  EXPECT_EQ(transmittersUrlOf(settings), kDefaultTransmittersUrl);
}

}  // namespace
}  // namespace ky
