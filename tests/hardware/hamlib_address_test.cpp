// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/hamlib_address.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

using Kind = HamlibAddress::Kind;

// Blank text means the parallel port, host:port a daemon, and a model number with a device, then
// optionally a speed, a direct connection. Outer spaces and repeated spaces between fields are
// dropped.
TEST(HamlibAddress, TheThreeFormsAreRead) {
  struct Case {
    const char* text;
    Kind kind;
    const char* hostOrDevice;
    int portOrModel;
    // 0 stands for no speed given.
    int speed;
  } cases[] = {
      {"", Kind::ParallelPort, "", 0, 0},
      {"   ", Kind::ParallelPort, "", 0, 0},
      {"localhost:4533", Kind::Daemon, "localhost", 4533, 0},
      {" shack-pi:4533 ", Kind::Daemon, "shack-pi", 4533, 0},
      {"192.168.1.20:4532", Kind::Daemon, "192.168.1.20", 4532, 0},
      {"[::1]:4532", Kind::Daemon, "::1", 4532, 0},
      {"[fe80::1%eth0]:65535", Kind::Daemon, "fe80::1%eth0", 65535, 0},
      {"601 /dev/ttyUSB0", Kind::Direct, "/dev/ttyUSB0", 601, 0},
      {"1 none", Kind::Direct, "none", 1, 0},
      {"2028  /dev/ttyACM1   9600", Kind::Direct, "/dev/ttyACM1", 2028, 9600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<HamlibAddress> a = parseHamlibAddress(c.text);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->kind, c.kind);
    // Which fields count depends on the kind; for the parallel port only the kind is checked.
    if (c.kind == Kind::Daemon) {
      EXPECT_EQ(a->host, c.hostOrDevice);
      EXPECT_EQ(a->port, c.portOrModel);
    } else if (c.kind == Kind::Direct) {
      EXPECT_EQ(a->device, c.hostOrDevice);
      EXPECT_EQ(a->model, c.portOrModel);
      EXPECT_EQ(a->speed, c.speed);
    }
  }
}

// Port 65535 is accepted but 0 and 65536 are not. An IPv6 host needs its brackets, and an IPv4 one
// may not have them. A speed written as 0 is refused, although leaving it out reads as 0.
TEST(HamlibAddress, AnythingElseIsRefused) {
  for (const char* text :
       {"localhost", "localhost:", ":4533", "localhost:0", "localhost:65536", "localhost:45x3",
        "127.0 .0.1:4533", "-rf:4533", "host;rm:4533", "[::1:4532", "[]:4532", "[127.0.0.1]:4532",
        "::1:4532", "none", "1", "x /dev/ttyUSB0", "0 none", "601 /dev/ttyUSB0 fast", "601 /dev/ttyUSB0 0",
        "601 /dev/ttyUSB0 9600 8N1", "601 /dev/tty\"USB0", "601 /dev/ttyUSB0,9600", "-1 none"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseHamlibAddress(text).has_value());
  }
}

// Parsing strips the brackets, leaving ::1 as the host, so they must be put back to keep the port
// apart from the address's own colons.
TEST(HamlibAddress, DaemonPathnamesPutIpv6HostsInBrackets) {
  EXPECT_EQ(daemonPathname(*parseHamlibAddress("localhost:4533")), "localhost:4533");
  EXPECT_EQ(daemonPathname(*parseHamlibAddress("[::1]:4532")), "[::1]:4532");
}

}  // namespace
}  // namespace ky
