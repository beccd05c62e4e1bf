// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ky {

// Where a rotator or a radio is reached: the parallel port (an empty
// address), a rotctld or rigctld over TCP ("HOST:PORT", an IPv6 host in
// brackets), or a Hamlib model opened directly ("MODEL DEVICE [SPEED]",
// "1 none" for Hamlib's dummy).
struct HamlibAddress {
  enum class Kind { ParallelPort, Daemon, Direct };
  Kind kind = Kind::ParallelPort;
  std::string host;  // Daemon: without the brackets of an IPv6 address
  int port = 0;      // Daemon: 1..65535
  int model = 0;     // Direct: the Hamlib model number
  std::string device;  // Direct: the serial device, or "none"
  int speed = 0;       // Direct: the serial speed; 0 leaves the model's own
  friend bool operator==(const HamlibAddress&, const HamlibAddress&) = default;
};

// The forms an address may take, shown when a reply is refused.
inline constexpr std::string_view kHamlibAddressForms = "HOST:PORT or MODEL DEVICE [SPEED]";

// Reads an address; blanks around it do not count. Empty text is the
// parallel port; any text in neither form is refused (nullopt).
std::optional<HamlibAddress> parseHamlibAddress(std::string_view text);

// The path Hamlib's network models take: "host:port", "[v6]:port".
std::string daemonPathname(const HamlibAddress& address);

}  // namespace ky
