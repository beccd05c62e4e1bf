// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <optional>
#include <string>

#include "station/file_replace.h"

namespace ky {

// The file beside the settings that remembers each satellite's radio.
inline constexpr char kSatellitesFileName[] = "ky_pz-satellites.dat";

// What the station remembers of one satellite, kept by its catalogue
// number: the transmitter chosen on the transmitter page, where in its
// passband the operator was last, a CTCSS tone to send with the uplink, and
// the transmitter the operator marked as its beacon.
struct SatelliteMemory {
  std::string transmitterUuid;  // empty: none, the frequencies typed on F4 (values 6 and 7)
  std::optional<double> passbandPlaceHz;  // from the downlink's low edge; none: the centre
  std::optional<double> ctcssHz;
  std::string beaconUuid;  // empty: the beacon is found by its description
  friend bool operator==(const SatelliteMemory&, const SatelliteMemory&) = default;
};

using SatelliteMemories = std::map<long, SatelliteMemory>;

// A memory that holds nothing is not kept.
bool holdsNothing(const SatelliteMemory& memory);

// The file's text: a JSON array, one object a satellite,
//   {"norad_cat_id": 44909, "transmitter": "...", "passband_place_hz": 30000,
//    "ctcss_hz": 67.0, "beacon": "..."}
// each key only where it holds something; satellites that hold nothing left out.
std::string satelliteMemoriesText(const SatelliteMemories& memories);

struct SatelliteMemoriesRead {
  SatelliteMemories memories;
  bool missing = false;  // there is no such file (yet)
  // Why the file was not taken: damaged, unreadable; its memories are then
  // empty. None when it was taken or is missing.
  std::optional<Failure> failure;
  std::string text;      // the file as read
};

// Reads the file; a file that is not such an array (or holds a value of the
// wrong kind) is refused whole, with where: "line 3, column 9: ...".
SatelliteMemoriesRead readSatelliteMemories(const std::string& path = kSatellitesFileName);
SatelliteMemoriesRead satelliteMemoriesOf(const std::string& text);

// Puts the text of `memories` in place of the file as replaceFile does (a new
// file beside it, flushed, renamed over it); with `keepDamaged` the file that
// was there is kept as its name + ".bad".
Result<FileReplaced> writeSatelliteMemories(const SatelliteMemories& memories, const std::string& path = kSatellitesFileName,
                                    bool keepDamaged = false);

}  // namespace ky
