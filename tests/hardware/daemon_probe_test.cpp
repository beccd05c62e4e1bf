// SPDX-License-Identifier: GPL-3.0-or-later
// The first question to a daemon: a peer that stays silent on a fresh
// connection is asked again on a new one, and a daemon that is only slow
// still has the rest of the time given.
#include "hardware/daemon_probe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "hardware/hamlib_address.h"
#include "hardware/host_lookup.h"
#include "hardware/socket_watch.h"
#include "support/loopback_peers.h"

namespace ky {
namespace {

using namespace std::chrono_literals;

// Answers "\chk_vfo" as rigctld does, `delay` after the question, on every
// connection.
LoopbackServer::Serve slowDaemon(std::chrono::milliseconds delay) {
  return [delay](int fd, const std::atomic<bool>& stop) {
    std::string line;
    if (!readPeerLine(fd, line, stop)) return;
    for (auto end = std::chrono::steady_clock::now() + delay; std::chrono::steady_clock::now() < end && !stop;)
      std::this_thread::sleep_for(10ms);
    sendPeer(fd, "CHKVFO 0\n");
    while (readPeerLine(fd, line, stop)) {
    }
  };
}

TEST(DaemonProbe, ADaemonSlowToAnswerIsReachedWithinTheLimit) {
  LoopbackServer peer(slowDaemon(1500ms));
  HostLookup lookup;
  SocketWatch watch;
  DaemonProbe probe("rigctld", "\\chk_vfo");
  const LinkResult reached = probe.reach(*parseHamlibAddress(peer.address()), lookup, watch, 6000ms);
  EXPECT_TRUE(reached.isOk()) << reached.reason();
  EXPECT_EQ(probe.reply(), "CHKVFO 0");
  // The first connection's silence was cut short once, the second waited.
  EXPECT_EQ(peer.connections(), 2);
}

}  // namespace
}  // namespace ky
