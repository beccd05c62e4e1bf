// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "station/station_settings.h"
#include "station/transmitter.h"

namespace ky {

// The station folder's files of transmitter data: the database's (as
// fetched from the SatNOGS DB), and the operator's own entries in the same
// form, read after it.
inline constexpr char kDefaultTransmittersFile[] = "transmitters.json";
inline constexpr char kOwnTransmittersFile[] = "my-transmitters.json";
// Where the database's file comes from until the operator names another
// address.
inline constexpr std::string_view kDefaultTransmittersUrl = "https://db.satnogs.org/api/transmitters/?format=json";

struct TransmitterFiles {
  std::string database;
  std::string own;
  friend bool operator==(const TransmitterFiles&, const TransmitterFiles&) = default;
};

// The files the settings name (value 24, empty for transmitters.json; the
// operator's own is always my-transmitters.json), relative names taken from
// `folder` ("" for the current one, else a path ending in "/").
TransmitterFiles transmitterFilesOf(const StationSettings& settings, std::string_view folder = "");

// The address the database's file is fetched from: value 25, else the SatNOGS DB's.
std::string transmittersUrlOf(const StationSettings& settings);

// What was read of the two files.
struct TransmitterRead {
  std::vector<Transmitter> transmitters;  // the database's, the operator's laid over them
  // Why a file gave nothing, one line each: "transmitters.json: line 3,
  // column 5: not a JSON array", "my-transmitters.json: not a regular
  // file". A missing file is no problem (databaseMissing tells of the first).
  std::vector<std::string> problems;
  bool databaseMissing = false;
};

// Reads both; a file that is refused gives nothing, the other one all the
// same. A file larger than any transmitter list (64 MiB) is refused unread.
TransmitterRead readTransmitterFiles(const TransmitterFiles& files);

// The transmitters the station knows, read again only when a file changed
// (its time, its size, or another file in its place) or other files are named,
// so that each screen may ask for them without reading megabytes.
class TransmitterCatalogue {
 public:
  void refresh(const TransmitterFiles& files);
  const TransmitterRead& read() const { return read_; }

  // The transmitters of the satellite of that catalogue number: the live
  // ones first, the dead ones after them, each in the files' order.
  std::vector<Transmitter> ofSatellite(long catalogueNumber) const;
  // By uuid, of the satellite; none when it is not known (any more).
  std::optional<Transmitter> find(long catalogueNumber, std::string_view uuid) const;

 private:
  struct Stamp {
    bool exists = false;
    std::int64_t device = 0, inode = 0, size = 0, modifiedNs = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  static Stamp stampOf(const std::string& path);

  bool loaded_ = false;
  TransmitterFiles files_;
  Stamp database_, own_;
  TransmitterRead read_;
};

}  // namespace ky
