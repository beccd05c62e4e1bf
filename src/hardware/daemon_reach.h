#pragma once
#include <chrono>
#include <string>

#include "hardware/hamlib_address.h"
#include "hardware/link_status.h"

namespace ky {

// How long a daemon's host may take to answer a connection.
inline constexpr std::chrono::milliseconds kDaemonConnectTimeout{2000};

// Tries a TCP connection to a daemon's host and port and closes it again.
// Hamlib's own open connects without a time limit and holds the lock every
// link shares meanwhile, so a host that is switched off would stall the
// other link for minutes; this look, made without the lock, gives up after
// `timeout` ("timed out", "connection refused", "host not found").
LinkResult reachDaemon(const HamlibAddress& address,
                       std::chrono::milliseconds timeout = kDaemonConnectTimeout);

}  // namespace ky
