// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/satellite_memory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error_text.h"
#include "support/working_folder.h"

namespace ky {
namespace {

// The entries fill different fields and leave others empty, so a field lost or swapped on the way
// through the file shows up in the comparison. The key is the satellite's catalogue number.
SatelliteMemories someMemories() {
  SatelliteMemories memories;
  memories[44909] = {"Rs44LinearTransponderA", 41250.0, std::nullopt, ""};
  memories[27607] = {"So50FmRepeaterK8mWq3Za", std::nullopt, 67.0, ""};
  memories[43700] = {"", std::nullopt, std::nullopt, "Qo100NbCwBeaconLf5mR8t"};
  memories[7530] = {};  // holds nothing: not written
  return memories;
}

// Neither call names a path, so both work on the default file name in the working folder, and the
// folder object has to be made before them.
TEST(SatelliteMemory, WhatIsWrittenReadsBackAndEmptyOnesAreLeftOut) {
  const WorkingFolder folder;
  const Result<FileReplaced> written = writeSatelliteMemories(someMemories());
  ASSERT_TRUE(written.ok()) << written.text();
  const SatelliteMemoriesRead read = readSatelliteMemories();
  ASSERT_FALSE(read.failure) << read.failure->what;
  // The full set less the empty entry: equality shows both that 7530 was left out and that nothing
  // else was.
  SatelliteMemories expected = someMemories();
  expected.erase(7530);
  EXPECT_EQ(read.memories, expected);
  EXPECT_EQ(read.text, folder.contentOf(kSatellitesFileName));
  EXPECT_NE(read.text.find("\"passband_place_hz\": 41250.0"), std::string::npos) << read.text;
}

TEST(SatelliteMemory, NoFileIsNoMemoryAndNoFailure) {
  const WorkingFolder folder;
  const SatelliteMemoriesRead read = readSatelliteMemories();
  EXPECT_TRUE(read.missing);
  // The text after << is evaluated only when the check fails, so the empty failure is not
  // dereferenced here.
  EXPECT_FALSE(read.failure) << read.failure->what;
  EXPECT_TRUE(read.memories.empty());
}

// In turn: a text cut short, an object where the list belongs, an entry without its number, a
// place that is not a number, and a negative tone. Each must leave no memories at all, even where
// part of the entry could be read.
TEST(SatelliteMemory, ADamagedFileIsRefusedWholeAndKeptAsideWhenReplaced) {
  const WorkingFolder folder;
  const char* damaged[] = {
      "[{\"norad_cat_id\": 44909, \"transmitter\": \"x\"",
      "{\"44909\": {}}",
      "[{\"transmitter\": \"x\"}]",
      "[{\"norad_cat_id\": 44909, \"passband_place_hz\": \"middle\"}]",
      "[{\"norad_cat_id\": 44909, \"ctcss_hz\": -67}]",
  };
  for (const char* text : damaged) {
    folder.put(kSatellitesFileName, text);
    const SatelliteMemoriesRead read = readSatelliteMemories();
    ASSERT_TRUE(read.failure) << text;
    EXPECT_TRUE(read.memories.empty()) << text;
    EXPECT_EQ(read.failure->what.rfind("line 1, column ", 0), 0u) << read.failure->what;
  }
  ASSERT_TRUE(writeSatelliteMemories(someMemories(), kSatellitesFileName, true).ok());
  // The loop's last text, damaged[4], was still in the file when it was replaced, so that is what
  // the copy holds.
  EXPECT_EQ(folder.contentOf(std::string(kSatellitesFileName) + ".bad"), damaged[4]);
  // Three of the four, since 7530 holds nothing.
  EXPECT_EQ(readSatelliteMemories().memories.size(), 3u);
}

TEST(SatelliteMemory, AFolderInItsPlaceIsAFailureNotAStop) {
  const WorkingFolder folder;
  std::filesystem::create_directory(folder.path(kSatellitesFileName));
  const SatelliteMemoriesRead read = readSatelliteMemories();
  ASSERT_TRUE(read.failure);
  EXPECT_EQ(plainFailureText(*read.failure), "is a directory");
  EXPECT_FALSE(writeSatelliteMemories(someMemories()).ok());
}

}  // namespace
}  // namespace ky
