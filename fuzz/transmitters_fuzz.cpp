// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "station/satellite_memory.h"
#include "station/transmitter_json.h"
#include "station/transmitter_update.h"

// The transmitter data comes from a server and the satellites' memory may
// be edited by hand: both readers must take any bytes. What they take is
// whole (every entry with a uuid, every range in order), a list of
// transmitters may be replaced by the next update, and the memories written
// read back as they were.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ky::Result<std::vector<ky::Transmitter>> read = ky::parseTransmitters(text);
  if (read.ok() == read.failure.has_value()) std::abort();
  if (read.ok()) {
    for (const ky::Transmitter& t : *read.value) {
      if (t.uuid.empty()) std::abort();
      if (t.downlinkHighHz && (!t.downlinkLowHz || *t.downlinkLowHz > *t.downlinkHighHz)) std::abort();
      if (t.uplinkHighHz && (!t.uplinkLowHz || *t.uplinkLowHz > *t.uplinkHighHz)) std::abort();
    }
    if (!ky::transmitterFileKind().mayReplace(text)) std::abort();
  } else if (read.failure->what.rfind("line ", 0) != 0) {
    std::abort();  // every refusal says where
  }
  const ky::SatelliteMemoriesRead memories = ky::satelliteMemoriesOf(std::string(text));
  if (!memories.failure) {
    const ky::SatelliteMemoriesRead again = ky::satelliteMemoriesOf(ky::satelliteMemoriesText(memories.memories));
    if (again.failure) std::abort();
    // Memories that hold nothing are not written.
    ky::SatelliteMemories kept = memories.memories;
    std::erase_if(kept, [](const auto& entry) { return ky::holdsNothing(entry.second); });
    if (again.memories != kept) std::abort();
  }
  return 0;
}
