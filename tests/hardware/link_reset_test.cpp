// SPDX-License-Identifier: GPL-3.0-or-later
// A daemon that resets the connection in the middle of a reply: the link
// goes off saying so, not as if the daemon had only been slow.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

#include "hardware/radio_device.h"
#include "hardware/hamlib_rotator.h"
#include "support/hamlib_daemon.h"
#include "support/loopback_peers.h"

namespace ky {
namespace {

using namespace std::chrono_literals;
using Phase = LinkStatus::Phase;

constexpr LinkTiming kTestPace{200ms, 300ms, 50ms, 5000ms, 0ms};

// The first `line` after the link is up gets the start of a reply, then a
// reset; every other line goes to the daemon.
std::shared_ptr<ProxyRules> resetInTheMiddleOf(std::string line, std::string start) {
  auto rules = std::make_shared<ProxyRules>();
  auto done = std::make_shared<std::atomic<bool>>(false);
  rules->answer = [=](const std::string& asked) -> std::optional<std::string> {
    if (asked != line || *done) return std::nullopt;
    *done = true;
    return start;
  };
  rules->resetAfter = [=](const std::string& asked) { return asked == line; };
  return rules;
}

TEST(LinkReset, ARotatorDaemonThatResetsMidReplyIsAResetConnection) {
  HamlibDaemon rotctld("rotctld");
  LoopbackServer proxy(hamlibProxy(rotctld.port(), resetInTheMiddleOf("p", "12.00")));
  std::ostringstream diag;
  auto link = openRotatorLink(*parseHamlibAddress(proxy.address()), proxy.address(), diag, kTestPace);
  link->post({10, 10});
  ASSERT_TRUE(eventually([&] { return link->status().phase == Phase::Off; }, 10s)) << linkLinesSoFar(diag);
  EXPECT_EQ(linkStatusText(link->status()), "off: connection reset");
}

TEST(LinkReset, ARadioDaemonThatResetsMidReplyIsAResetConnection) {
  HamlibDaemon rigctld("rigctld");
  LoopbackServer proxy(hamlibProxy(rigctld.port(), resetInTheMiddleOf("f", "1234")));
  std::ostringstream diag;
  auto link = openRadioLink(*parseHamlibAddress(proxy.address()), proxy.address(), diag, kTestPace);
  ASSERT_TRUE(eventually([&] { return link->status().phase == Phase::Off; }, 10s)) << linkLinesSoFar(diag);
  EXPECT_EQ(linkStatusText(link->status()), "off: connection reset");
}

}  // namespace
}  // namespace ky
