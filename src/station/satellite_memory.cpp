// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/satellite_memory.h"

#include <cerrno>

#include "platform/regular_file.h"
#include "station/json_entries.h"

namespace ky {
namespace {

// Turns the map of satellite memories into JSON text and back, and reads and replaces the file
// that holds it. Reading collects entries through a callback, and one refused entry empties the
// whole map, so a caller gets either all of the file's memories or none with a failure. A file
// that doesn't exist is reported as missing, not as a failure.
constexpr std::int64_t kHighestCatalogueNumber = 999999999;
// No passband is wider than a few MHz; a tone above any CTCSS tone is none.
constexpr double kWidestPlaceHz = 1e9;
constexpr double kHighestToneHz = 300;

}  // namespace

bool holdsNothing(const SatelliteMemory& memory) { return memory == SatelliteMemory{}; }

std::string satelliteMemoriesText(const SatelliteMemories& memories) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& [number, memory] : memories) {
    // Reading back gives no entry for this satellite, which means the same as a memory with every
    // field at its default.
    if (holdsNothing(memory)) continue;
    nlohmann::ordered_json entry;
    entry["norad_cat_id"] = number;
    if (!memory.transmitterUuid.empty()) entry["transmitter"] = memory.transmitterUuid;
    // The test is for presence, not for a value: place 0 is the low edge and must be written,
    // because a missing place means the centre.
    if (memory.passbandPlaceHz) entry["passband_place_hz"] = *memory.passbandPlaceHz;
    if (memory.ctcssHz) entry["ctcss_hz"] = *memory.ctcssHz;
    if (!memory.beaconUuid.empty()) entry["beacon"] = memory.beaconUuid;
    array.push_back(std::move(entry));
  }
  // Invalid UTF-8 (a uuid typed by hand) is written replaced, never refused.
  return array.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

SatelliteMemoriesRead satelliteMemoriesOf(const std::string& text) {
  SatelliteMemoriesRead read;
  read.text = text;
  const Status entries = readArrayEntries(text, [&](const EntryReader& entry) {
    const std::optional<std::int64_t> number =
        entry.wholeNumber("norad_cat_id", kHighestCatalogueNumber, "a catalogue number");
    // A missing number is refused here; one of the wrong kind was already refused by wholeNumber,
    // and that first reason is the one kept.
    if (!number) return entry.refuse("norad_cat_id", "an entry without a catalogue number");
    SatelliteMemory memory;
    memory.transmitterUuid = entry.text("transmitter");
    memory.passbandPlaceHz = entry.numberWithin("passband_place_hz", kWidestPlaceHz, "a place in hertz");
    memory.ctcssHz = entry.numberWithin("ctcss_hz", kHighestToneHz, "a tone in hertz");
    memory.beaconUuid = entry.text("beacon");
    // If a number occurs twice, the later entry replaces the earlier one whole; their fields
    // aren't merged.
    read.memories[static_cast<long>(*number)] = std::move(memory);
  });
  if (!entries.ok()) {
    read.memories.clear();
    read.failure = *entries.failure;
  }
  return read;
}

SatelliteMemoriesRead readSatelliteMemories(const std::string& path) {
  std::string text;
  if (!readRegularFile(path, text)) {
    SatelliteMemoriesRead read;
    // errno still holds the reason from readRegularFile here, so nothing that could change it may
    // come in between.
    if (errno == ENOENT) read.missing = true;
    else read.failure = errno == EINVAL ? Failure{"not a regular file", {}, 0} : Failure{{}, {}, errno};
    return read;
  }
  return satelliteMemoriesOf(text);
}

Result<FileReplaced> writeSatelliteMemories(const SatelliteMemories& memories, const std::string& path, bool keepDamaged) {
  ReplaceOptions options;
  if (keepDamaged) {
    options.keepSuffix = ".bad";
    // A copy that can't be kept doesn't stop the new memories from being saved.
    options.keepRequired = false;
  }
  return replaceFile(path, satelliteMemoriesText(memories), options);
}

}  // namespace ky
