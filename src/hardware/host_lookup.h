// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "hardware/socket_watch.h"
#include "result/result.h"

namespace ky {

// One address a host name stands for, ready for a TCP connection.
struct HostAddress {
  sockaddr_storage address{};
  socklen_t size = 0;
  int family = 0;
};

// What a look-up came to: one address at least, or why there is none
// ("host not found", "host name lookup timed out").
using HostAddresses = Result<std::vector<HostAddress>>;

// Looks up the addresses of a daemon's host for TCP `port` within a time
// limit. A numeric host is read at once. A name is looked up on a helper
// thread, since the system's resolver has no time limit of ours (a silent
// name server holds it ten seconds and more): when the limit passes first,
// the helper is left to finish on its own, and the next look-up of the same
// name waits for that one rather than starting another.
class HostLookup {
 public:
  HostLookup();
  ~HostLookup();
  HostLookup(HostLookup&&) noexcept;
  HostLookup& operator=(HostLookup&&) noexcept;

  // Gives up early, as a time-out, once `watch` is shut (the link is ended).
  HostAddresses find(const std::string& host, int port, std::chrono::steady_clock::time_point deadline,
                     const SocketWatch* watch = nullptr);

 private:
  struct Request;
  std::shared_ptr<Request> inFlight_;
};

// The numeric form of an address with its port, as Hamlib's network models
// take it: "127.0.0.1:4532", "[::1]:4532", "[fe80::1%eth0]:4532".
std::string numericPathname(const HostAddress& address);

}  // namespace ky
