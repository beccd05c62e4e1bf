// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/transmitter_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ky {
namespace {

// Transmitter lists are parsed from a fixture file and from short texts, then checked field by
// field, by the place and wording of a refusal, and after an operator's list is laid over the
// database's. The parser returns a Result, so the tests look at ok() before using the list
// wherever a refusal is possible to report. Entries are mostly looked up by uuid, which is also
// the key for merging and for dropping repeats.
std::string fixtureText() {
  std::ifstream in(std::string(KY_TEST_DATA) + "/station/transmitters.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The reference points into the caller's list, which must outlive it. An unknown uuid throws, so
// the test fails with the uuid in its message instead of reading past the end.
const Transmitter& byUuid(const std::vector<Transmitter>& list, const std::string& uuid) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const Transmitter& t) { return t.uuid == uuid; });
  if (it == list.end()) throw std::runtime_error("no " + uuid);
  return *it;
}

TEST(TransmitterJson, ReadsTheDatabaseEntriesWithTheirNullsAndIgnoresOtherKeys) {
  const Result<std::vector<Transmitter>> read = parseTransmitters(fixtureText());
  ASSERT_TRUE(read.ok()) << read.text();
  // This refers to the list inside read, as do the entries taken from it below, so read must stay
  // in scope.
  const std::vector<Transmitter>& list = *read.value;
  ASSERT_EQ(list.size(), 15u);

  const Transmitter& rs44 = byUuid(list, "Rs44LinearTransponderA");
  EXPECT_EQ(rs44.description, "Mode V/U linear transponder");
  EXPECT_EQ(rs44.type, "Transponder");
  EXPECT_EQ(rs44.uplinkLowHz, 145935000);
  EXPECT_EQ(rs44.uplinkHighHz, 145995000);
  EXPECT_EQ(rs44.downlinkLowHz, 435610000);
  EXPECT_EQ(rs44.downlinkHighHz, 435670000);
  EXPECT_EQ(rs44.mode, "USB");
  EXPECT_EQ(rs44.uplinkMode, "LSB");
  EXPECT_TRUE(rs44.invert);
  // A value the database does not give is an empty optional, not 0, so it cannot be mistaken for a
  // real rate or frequency.
  EXPECT_FALSE(rs44.baud.has_value());
  EXPECT_EQ(rs44.noradCatId, 44909);
  EXPECT_TRUE(isLive(rs44));
  EXPECT_TRUE(hasDownlinkPassband(rs44));

  const Transmitter& so50 = byUuid(list, "So50FmRepeaterK8mWq3Za");
  EXPECT_EQ(so50.uplinkLowHz, 145850000);
  EXPECT_FALSE(so50.uplinkHighHz.has_value());
  EXPECT_EQ(so50.downlinkLowHz, 436795000);
  EXPECT_FALSE(so50.downlinkHighHz.has_value());
  // A passband needs both edges; with the low one alone the entry is a single frequency.
  EXPECT_FALSE(hasDownlinkPassband(so50));

  const Transmitter& beacon = byUuid(list, "Rs44CwBeaconTx4rQw9Lp2");
  EXPECT_FALSE(beacon.uplinkLowHz.has_value());
  // Modes are plain texts, so a missing one is empty text rather than an empty optional.
  EXPECT_TRUE(beacon.uplinkMode.empty());

  EXPECT_EQ(byUuid(list, "IssAprsDigipeaterNw6Te").baud, 1200.0);
  // This frequency is beyond 4294967295, the largest unsigned 32-bit number, so hertz need a wider
  // type.
  EXPECT_EQ(byUuid(list, "Qo100NbTransponderSx7e").downlinkHighHz, 10489800000);

  const Transmitter& dead = byUuid(list, "Fo29DigitalkerDeadZz81");
  EXPECT_FALSE(dead.alive);
  EXPECT_EQ(dead.status, "inactive");
  EXPECT_FALSE(isLive(dead));
}

TEST(TransmitterJson, AnOperatorsEntryNeedsLittleAndALoneHighEdgeIsTheFrequency) {
  const Result<std::vector<Transmitter>> read = parseTransmitters(
      R"([{"uuid": "mine-1", "downlink_high": 145800000, "norad_cat_id": 25544}])");
  ASSERT_TRUE(read.ok()) << read.text();
  const Transmitter& t = read.value->front();
  // Keys left out get working values: the entry counts as alive and not inverting.
  EXPECT_TRUE(t.alive);
  EXPECT_FALSE(t.invert);
  // The lone high edge is moved to the low field and the high one left empty, so code that reads a
  // single frequency need look only at the low field.
  EXPECT_EQ(t.downlinkLowHz, 145800000);
  EXPECT_FALSE(t.downlinkHighHz.has_value());
  // An empty array parses without failure; it is the update that refuses one as having no
  // transmitters.
  EXPECT_TRUE(parseTransmitters("[]").ok());
}

TEST(TransmitterJson, AFileThatIsNoSuchArrayIsRefusedWithWhereTheFaultIs) {
  // The failure is only the start of the expected message: after "not JSON: " comes the JSON
  // parser's own wording, which is not compared.
  struct Case {
    std::string text;
    std::string failure;
  };
  // Lines and columns count from 1. A wrong value is reported where it starts, a missing uuid at
  // the entry's opening brace, and edges in the wrong order at the low edge's value. The number
  // 1e999 is too large for a double and is refused as JSON, with the column just after it: it
  // fills columns 24 to 28, and 29 is reported.
  const Case cases[] = {
      {"", "line 1, column 1: not JSON: "},
      {"<html>\n<body>Bad gateway</body>", "line 1, column 1: not JSON: "},
      {"[\n  {\"uuid\": \"a\",}\n]", "line 2, column 16: not JSON: "},
      {"\n  {\"detail\": \"Not found.\"}", "line 2, column 3: not a JSON array"},
      {"[{\"uuid\": \"a\"},\n 42]", "line 2, column 2: an entry that is not an object"},
      {"[{\"description\": \"no id\"}]", "line 1, column 2: an entry without a uuid"},
      {"[{\"uuid\": \"\"}]", "line 1, column 11: an entry without a uuid"},
      {"[{\"uuid\": \"a\",\n  \"downlink_low\": 435670000,\n  \"downlink_high\": 435610000}]",
       "line 2, column 19: downlink_low above downlink_high"},
      {"[{\"uuid\": \"a\", \"uplink_low\": 145995000, \"uplink_high\": 145935000}]",
       "line 1, column 30: uplink_low above uplink_high"},
      {"[{\"uuid\": \"a\", \"alive\": \"yes\"}]", "line 1, column 25: alive is not true or false"},
      {"[{\"uuid\": \"a\", \"downlink_low\": -5}]", "line 1, column 32: downlink_low is not a frequency in hertz"},
      {"[{\"uuid\": \"a\", \"downlink_low\": \"435.6\"}]", "line 1, column 32: downlink_low is not a number"},
      {"[{\"uuid\": \"a\", \"norad_cat_id\": 4.5}]", "line 1, column 32: norad_cat_id is not a catalogue number"},
      {"[{\"uuid\": 17}]", "line 1, column 11: uuid is not a text"},
      {"[{\"uuid\": \"a\", \"baud\": 1e999}]", "line 1, column 29: not JSON: "},
      // Columns count characters: the two-byte letters count one each.
      {"[{\"uuid\": \"a\", \"description\": \"äö\", \"invert\": 1}]", "line 1, column 47: invert is not true or false"},
  };
  for (const Case& c : cases) {
    const Result<std::vector<Transmitter>> read = parseTransmitters(c.text);
    ASSERT_FALSE(read.ok()) << c.text;
    EXPECT_EQ(read.text().substr(0, c.failure.size()), c.failure) << c.text;
  }
}

TEST(TransmitterJson, TheOperatorsFileReplacesByUuidAndAddsNewOnes) {
  // The list must be taken by value here: the Result is a temporary, and a reference into it would
  // dangle after this statement.
  std::vector<Transmitter> base = *parseTransmitters(fixtureText()).value;
  const Result<std::vector<Transmitter>> own = parseTransmitters(R"([
    {"uuid": "Rs44LinearTransponderA", "description": "RS-44 as I hear it", "type": "Transponder",
     "downlink_low": 435611000, "downlink_high": 435669000, "uplink_low": 145936000, "uplink_high": 145994000,
     "invert": true, "mode": "USB", "norad_cat_id": 44909},
    {"uuid": "my-ao7-mode-b-low", "description": "Mode B, my own", "downlink_low": 145930000,
     "norad_cat_id": 7530}])");
  ASSERT_TRUE(own.ok()) << own.text();
  const std::vector<Transmitter> merged = mergedTransmitters(base, *own.value);
  // Of the operator's two entries one replaces and one is new, so the list grows by one.
  ASSERT_EQ(merged.size(), base.size() + 1);
  // In the database's place, with the operator's values.
  const auto rs44 = std::find_if(merged.begin(), merged.end(),
                                 [](const Transmitter& t) { return t.uuid == "Rs44LinearTransponderA"; });
  // The position is that of the entry in the fixture file, counted from 0; reordering the fixture
  // changes it.
  EXPECT_EQ(rs44 - merged.begin(), 6);
  EXPECT_EQ(rs44->description, "RS-44 as I hear it");
  EXPECT_EQ(rs44->downlinkLowHz, 435611000);
  EXPECT_EQ(merged.back().uuid, "my-ao7-mode-b-low");
}

TEST(TransmitterJson, ARepeatedUuidInOneFileKeepsTheLaterEntry) {
  const Result<std::vector<Transmitter>> read =
      parseTransmitters(R"([{"uuid": "a", "description": "first"}, {"uuid": "b"}, {"uuid": "a", "description": "second"}])");
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read.value->size(), 2u);
  // The later entry takes over the first one's place in the list, ahead of "b", and not only its
  // values.
  EXPECT_EQ(read.value->front().description, "second");
}

}  // namespace
}  // namespace ky
