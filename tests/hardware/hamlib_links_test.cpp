// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator and radio links against Hamlib's own daemons with the dummy
// models, on free loopback ports, against the dummy models opened directly,
// and against peers that are no daemon or that answer what no radio can mean.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <sstream>
#include <thread>

#include "hardware/radio_device.h"
#include "hardware/hamlib_rotator.h"
#include "support/hamlib_daemon.h"
#include "support/loopback_peers.h"

namespace ky {
namespace {

using namespace std::chrono_literals;
using Phase = LinkStatus::Phase;

// Quick retries keep the tests short; the program's own pace is slower.
constexpr LinkTiming kTestPace{200ms, 300ms, 50ms, 5000ms, 0ms};

std::unique_ptr<RotatorLink> rotatorLink(const std::string& address, std::ostream& diag) {
  return openRotatorLink(*parseHamlibAddress(address), address, diag, kTestPace);
}

std::unique_ptr<RadioLink> radioLink(const std::string& address, std::ostream& diag) {
  return openRadioLink(*parseHamlibAddress(address), address, diag, kTestPace);
}

bool near(const std::optional<RotatorAngles>& at, float azimuthDeg, float elevationDeg) {
  return at && std::fabs(at->azimuthDeg - azimuthDeg) < 0.5f && std::fabs(at->elevationDeg - elevationDeg) < 0.5f;
}

bool connected(const LinkStatus& s) { return s.phase == Phase::Connected; }

RadioTuning tuning(double receiveHz, double transmitHz, std::uint64_t tuningsFollowed = 0) {
  RadioTuning t;
  t.receiveHz = receiveHz;
  t.transmitHz = transmitHz;
  t.tuningsFollowed = tuningsFollowed;
  return t;
}



TEST(HamlibLinks, TheRotatorTurnsToTheCommandAndReportsWhereItIs) {
  HamlibDaemon rotctld("rotctld");
  std::ostringstream diag;
  auto link = rotatorLink(rotctld.address(), diag);
  link->post({24, 12});
  // The dummy turns a few degrees a second: it reports its way there.
  ASSERT_TRUE(eventually([&] { return near(link->report(), 24, 12); }));
  EXPECT_TRUE(connected(link->status()));
  const std::vector<double> seen = rotctld.clientNumbers("p");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 24, 0.5);
  EXPECT_NEAR(seen[1], 12, 0.5);
  EXPECT_EQ(linkLinesSoFar(diag), "ky_pz: rotator " + rotctld.address() + ": connected\n");
}

struct RangeCase {
  const char* configuration;  // rotctld -C
  RotatorRange range;
  RotatorAngles refused;  // a command outside it
};

// The range a rotator reports is read at its connection; a command outside
// it is what the rotator refuses, and the link shows that.
TEST(HamlibLinks, TheRotatorsOwnRangeIsReadAtItsConnection) {
  const RangeCase cases[] = {
      {"max_az=450", {-180, 450, 0, 90}, {10, 95}},
      {"max_el=180", {-180, 450, 0, 180}, {10, 185}},
      {"min_az=-180,max_az=180", {-180, 180, 0, 90}, {200, 10}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.configuration);
    HamlibDaemon rotctld("rotctld", {"-C", c.configuration});
    std::ostringstream diag;
    auto link = rotatorLink(rotctld.address(), diag);
    ASSERT_TRUE(eventually([&] { return link->info().has_value(); }));
    EXPECT_EQ(*link->info(), c.range);
    link->post(c.refused);
    ASSERT_TRUE(eventually([&] { return link->status().phase == Phase::Refused; }));
    EXPECT_EQ(linkStatusText(link->status()), "error: invalid parameter");
  }
}

TEST(HamlibLinks, AStoppedDaemonIsShownAndTheLinkComesBackWhenItRunsAgain) {
  HamlibDaemon rotctld("rotctld");
  std::ostringstream diag;
  auto link = rotatorLink(rotctld.address(), diag);
  link->post({6, 6});
  ASSERT_TRUE(eventually([&] { return near(link->report(), 6, 6); }));

  rotctld.stop();
  link->post({12, 6});
  ASSERT_TRUE(eventually([&] { return link->status().phase == Phase::Off; }));
  EXPECT_FALSE(link->report().has_value());

  rotctld.start();  // a fresh dummy, back at 0, 0
  ASSERT_TRUE(eventually([&] { return connected(link->status()); }));
  // The command given while the link was down arrives.
  ASSERT_TRUE(eventually([&] { return near(link->report(), 12, 6); }));
  const std::string lines = linkLinesSoFar(diag);
  EXPECT_NE(lines.find(": off: "), std::string::npos) << lines;
  EXPECT_NE(lines.rfind(": connected\n"), lines.find(": connected\n")) << lines;
}

TEST(HamlibLinks, ANeverRunningDaemonGivesTheReason) {
  const int port = freeLoopbackPort();
  std::ostringstream diag;
  auto link = rotatorLink("127.0.0.1:" + std::to_string(port), diag);
  link->post({10, 10});
  ASSERT_TRUE(eventually([&] { return link->status().phase == Phase::Off; }));
  EXPECT_EQ(linkStatusText(link->status()), "off: connection refused");
}

// A host that is there but never answers (switched off behind a router)
// stands here as a loopback listener whose queue is full: a connection to it
// neither succeeds nor fails. The link gives up after its time limit, and the
// other link works meanwhile.
TEST(HamlibLinks, AHostThatNeverAnswersTimesOutAndDoesNotHoldTheOtherLink) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size), 0);
  const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);  // fills the queue

  std::ostringstream diag;
  auto rotator = rotatorLink("127.0.0.1:" + std::to_string(ntohs(a.sin_port)), diag);
  rotator->post({10, 10});
  std::this_thread::sleep_for(300ms);  // the rotator is waiting for its host now
  auto radio = radioLink("1 none", diag);
  radio->post(tuning(145900000, 0));
  EXPECT_TRUE(eventually([&] { return connected(radio->status()); }, 10s));
  EXPECT_TRUE(eventually([&] { return rotator->status().phase == Phase::Off; }, 10s));
  EXPECT_EQ(linkStatusText(rotator->status()), "off: connection timed out");
  rotator.reset();
  radio.reset();
  ::close(filler);
  ::close(listener);
}

// Peers that take the connection and talk, but not as a daemon: never
// "connected", and leaving them costs the screen loop nothing.
TEST(HamlibLinks, APeerThatIsNoDaemonIsNeverConnected) {
  struct Case {
    const char* what;
    LoopbackServer::Serve serve;
  };
  for (Case& c : std::vector<Case>{{"a flood of bytes", floodingPeer()}, {"GPS lines", nmeaPeer()}}) {
    SCOPED_TRACE(c.what);
    LoopbackServer peer(c.serve);
    std::ostringstream diag;
    auto link = radioLink(peer.address(), diag);
    link->post(tuning(145900000, 0));
    ASSERT_TRUE(eventually([&] { return link->status().phase == Phase::Off && peer.connections() >= 2; }, 10s));
    EXPECT_EQ(linkStatusText(link->status()), "off: not a rigctld reply");
    EXPECT_EQ(linkLinesSoFar(diag).find("connected"), std::string::npos) << linkLinesSoFar(diag);
    EXPECT_LT(timed([&] { link.reset(); }), 100ms);
  }
}

// Debian's rigctld 4.5 drops a connection that follows at once on one closed
// without a word; the links come up on the first try, start after start.
TEST(HamlibLinks, FiftyStartsComeUpOnTheFirstTry) {
  HamlibDaemon rigctld("rigctld"), rotctld("rotctld");
  for (int start = 0; start < 50; ++start) {
    SCOPED_TRACE(start);
    std::ostringstream diag;
    auto radio = radioLink(rigctld.address(), diag);
    auto rotator = rotatorLink(rotctld.address(), diag);
    radio->post(tuning(435300000.0 + start, 0));
    rotator->post({float(start % 10), 0});
    ASSERT_TRUE(eventually([&] { return connected(radio->status()) && connected(rotator->status()); }, 10s))
        << linkLinesSoFar(diag);
    ASSERT_TRUE(eventually([&] { return radio->report() && radio->report()->setReceiveHz == 435300000.0 + start; }));
    EXPECT_EQ(linkLinesSoFar(diag).find("off"), std::string::npos) << linkLinesSoFar(diag);
  }
}

// A daemon that drops a fresh connection before a word, then takes one and
// never serves it, is asked again on new connections: both links come up
// within their first try, with no "off" shown.
TEST(HamlibLinks, ADaemonThatDropsOrIgnoresTheFirstConnectionsIsReachedInOneTry) {
  HamlibDaemon rigctld("rigctld"), rotctld("rotctld");
  const auto wordlessFirst = [](int daemonPort) -> LoopbackServer::Serve {
    auto count = std::make_shared<std::atomic<int>>(0);
    auto rules = std::make_shared<ProxyRules>();
    return [=](int fd, const std::atomic<bool>& stop) {
      const int n = ++*count;
      if (n == 1) {
        ::shutdown(fd, SHUT_RDWR);
      } else if (n == 2) {
        while (!stop) std::this_thread::sleep_for(10ms);
      } else {
        hamlibProxy(daemonPort, rules)(fd, stop);
      }
    };
  };
  LoopbackServer radioPeer(wordlessFirst(rigctld.port())), rotatorPeer(wordlessFirst(rotctld.port()));
  std::ostringstream diag;
  auto radio = radioLink(radioPeer.address(), diag);
  auto rotator = rotatorLink(rotatorPeer.address(), diag);
  radio->post(tuning(435300000.0, 0));
  rotator->post({10, 0});
  ASSERT_TRUE(eventually([&] { return connected(radio->status()) && connected(rotator->status()); }, 10s))
      << linkLinesSoFar(diag);
  EXPECT_EQ(linkLinesSoFar(diag).find("off"), std::string::npos) << linkLinesSoFar(diag);
  EXPECT_GE(radioPeer.connections(), 3);
  EXPECT_GE(rotatorPeer.connections(), 3);
}

TEST(HamlibLinks, ADaemonThatRefusesEveryReadingShowsAnError) {
  HamlibDaemon rigctld("rigctld");
  auto rules = std::make_shared<ProxyRules>();
  rules->answer = [](const std::string& line) {
    return isFrequencyReading(line) ? std::optional<std::string>("RPRT -1\n") : std::nullopt;
  };
  LoopbackServer proxy(hamlibProxy(rigctld.port(), rules));
  std::ostringstream diag;
  auto link = radioLink(proxy.address(), diag);
  ASSERT_TRUE(eventually([&] { return link->status().phase == Phase::Refused; }));
  link->post(tuning(435300000, 0));
  std::this_thread::sleep_for(500ms);  // several readings later
  EXPECT_EQ(linkStatusText(link->status()), "error: invalid parameter");
  EXPECT_EQ(linkLinesSoFar(diag).find("connected"), std::string::npos) << linkLinesSoFar(diag);
}

TEST(HamlibLinks, TheDirectFormOpensHamlibsDummiesWithoutADaemon) {
  std::ostringstream diag;
  auto rotator = rotatorLink("1 none", diag);
  auto radio = radioLink("1 none", diag);
  rotator->post({6, 3});
  radio->post(tuning(145900000, 435300000));
  ASSERT_TRUE(eventually([&] { return near(rotator->report(), 6, 3); }));
  ASSERT_TRUE(eventually([&] {
    const std::optional<DialReport> r = radio->report();
    return r && r->dialHz == 145900000 && r->setTransmitHz == 435300000;
  }));
  EXPECT_TRUE(connected(rotator->status()));
  EXPECT_TRUE(connected(radio->status()));
  EXPECT_EQ(radio->info()->way, RadioWay::Satellite);
  EXPECT_EQ(*rotator->info(), (RotatorRange{-180, 450, 0, 90}));
}

TEST(HamlibLinks, AnUnknownModelIsShownAsOff) {
  std::ostringstream diag;
  auto link = rotatorLink("999999 /dev/null", diag);
  ASSERT_TRUE(eventually([&] { return link->status().phase == Phase::Off; }));
  EXPECT_EQ(linkStatusText(link->status()), "off: no such Hamlib model");
}

}  // namespace
}  // namespace ky
