// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/transmitter_update.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <filesystem>

#include "platform/error_text.h"
#include "station/transmitter_catalogue.h"
#include "station/transmitter_json.h"
#include "support/element_server.h"
#include "support/transmitter_fixture.h"
#include "support/working_folder.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(KY_TEST_DATA) + "/station/transmitters.json";
// It must be a valid list itself, or the update would refuse to replace it.
const std::string kOld = R"([{"uuid": "old-one", "description": "from the last update", "norad_cat_id": 7530}])";

DownloadLimits testLimits() {
  DownloadLimits limits;
  limits.connectTimeoutS = 5;
  limits.timeLimitS = 20;
  return limits;
}

// Empty when nothing failed, so it can be added to any expectation's message.
std::string failureOf(const FileUpdate& update) { return update.failure ? plainFailureText(*update.failure) : ""; }

// Each test gets its own fixture object and with it a new folder, so no file is carried from one
// test to the next.
struct TransmitterUpdate : ::testing::Test {
  WorkingFolder folder;
  FileUpdate update(const std::string& url) {
    return updateTransmitterFile(url, kDefaultTransmittersFile, testLimits(), {});
  }
  // The body is put beside the file to be replaced, so its name must differ from that one.
  std::string fileUrl(const std::string& name, const std::string& content) {
    folder.put(name, content);
    return "file://" + folder.path(name);
  }
};

TEST_F(TransmitterUpdate, TheDatabasesFileGoesInPlaceAndIsAskedForAgainOnlyWhenItChanged) {
  const ElementServer server(kFixture);
  folder.put(kDefaultTransmittersFile, kOld);
  const std::string url = server.url("/dated?at=1700000000");
  const FileUpdate first = update(url);
  ASSERT_EQ(first.outcome, FileUpdate::Outcome::Updated) << failureOf(first);
  EXPECT_EQ(first.count, 15u);
  EXPECT_EQ(transmitterUpdateSummary(first), "15 transmitters");
  EXPECT_EQ(folder.contentOf(kDefaultTransmittersFile), transmitterFixtureText());
  EXPECT_EQ(folder.contentOf(std::string(kDefaultTransmittersFile) + ".old"), kOld);

  const FileUpdate again = update(url);
  EXPECT_EQ(again.outcome, FileUpdate::Outcome::Unchanged) << failureOf(again);
  EXPECT_EQ(again.count, 15u);
  // A second replacement would have moved the downloaded list to ".old"; finding the first content
  // there shows that none took place.
  EXPECT_EQ(folder.contentOf(std::string(kDefaultTransmittersFile) + ".old"), kOld) << "nothing was written";
}

TEST_F(TransmitterUpdate, ABodyThatIsNoListOfTransmittersLeavesTheOldFile) {
  struct Case {
    std::string body, failure;
  };
  // The empty array is the one body here that parses; it is refused by a check of its own, since
  // it would leave the station without transmitters.
  const Case cases[] = {
      {"<html><body>502 Bad Gateway</body></html>", "not a list of transmitters: line 1, column 1: not JSON: "},
      {"{\"detail\": \"Request was throttled.\"}", "not a list of transmitters: line 1, column 1: not a JSON array"},
      {"[{\"uuid\": \"a\", \"downlink_low\": 435670000, \"downlink_high\": 435610000}]",
       "not a list of transmitters: line 1, column 32: downlink_low above downlink_high"},
      {"[]", "no transmitters in it"},
  };
  for (const Case& c : cases) {
    // Written again for each row, so that no row depends on what the one before left.
    folder.put(kDefaultTransmittersFile, kOld);
    const FileUpdate refused = update(fileUrl("body.json", c.body));
    EXPECT_EQ(refused.outcome, FileUpdate::Outcome::Failed) << c.body;
    EXPECT_EQ(failureOf(refused).substr(0, c.failure.size()), c.failure) << c.body;
    EXPECT_EQ(folder.contentOf(kDefaultTransmittersFile), kOld) << c.body;
    // The absence of ".old" shows that the old file is not even moved aside before the new body
    // has passed.
    EXPECT_FALSE(fs::exists(folder.path(std::string(kDefaultTransmittersFile) + ".old"))) << c.body;
  }
  // None there yet: a good one is the first.
  fs::remove(folder.path(kDefaultTransmittersFile));
  EXPECT_EQ(update(fileUrl("body.json", kOld)).outcome, FileUpdate::Outcome::Updated);
}

TEST_F(TransmitterUpdate, AFileOfAnotherKindIsNeverReplaced) {
  const std::string settings = "65.05,25.5,10,\"AO-40\",\"nasa.all\",0,0,0,0,0,0,0,0,0,0,10,10,0\r\n";
  folder.put(kDefaultTransmittersFile, settings);
  // The body is a good list, so the refusal can come only from what already stands under the name.
  const FileUpdate refused = update(fileUrl("body.json", transmitterFixtureText()));
  EXPECT_EQ(refused.outcome, FileUpdate::Outcome::Failed);
  EXPECT_NE(failureOf(refused).find("is not a file of transmitters; not replaced"), std::string::npos)
      << failureOf(refused);
  EXPECT_EQ(folder.contentOf(kDefaultTransmittersFile), settings);
}

}  // namespace
}  // namespace ky
