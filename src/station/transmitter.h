// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace ky {

// One transmitter (a beacon, a telemetry downlink, an FM repeater, a linear
// transponder) of a satellite, as the SatNOGS database lists it. The
// frequencies are the satellite's own, in hertz; none where the entry has
// none (a downlink alone, a single frequency without a range).
struct Transmitter {
  std::string uuid;
  std::string description;
  bool alive = true;
  std::string type;  // "Transmitter", "Transceiver", "Transponder", as given
  std::optional<std::int64_t> uplinkLowHz, uplinkHighHz;
  std::optional<std::int64_t> downlinkLowHz, downlinkHighHz;
  std::string mode;        // of the downlink: "FM", "USB", "CW", "BPSK", ...
  std::string uplinkMode;  // empty when the entry names none
  bool invert = false;     // the transponder turns its passband upside down
  std::optional<double> baud;
  std::optional<long> noradCatId;
  std::string status;  // "active", "inactive", "invalid"; empty when not given
};

// In use as far as the database knows: alive and not marked inactive or
// invalid.
inline bool isLive(const Transmitter& t) { return t.alive && (t.status.empty() || t.status == "active"); }

// A downlink range of some width: a linear transponder, tuned across.
inline bool hasDownlinkPassband(const Transmitter& t) {
  return t.downlinkLowHz && t.downlinkHighHz && *t.downlinkHighHz > *t.downlinkLowHz;
}

}  // namespace ky
