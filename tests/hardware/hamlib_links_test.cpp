// The rotator and radio links against Hamlib's own daemons with the dummy
// models, on free loopback ports, and against the dummy models opened
// directly.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <sstream>
#include <thread>

#include "support/hamlib_daemon.h"
#include "hardware/hamlib_radio.h"
#include "hardware/hamlib_rotator.h"

namespace ky {
namespace {

using namespace std::chrono_literals;

// Quick retries keep the tests short; the program's own pace is slower.
constexpr LinkTiming kTestPace{200ms, 300ms, 50ms};

std::unique_ptr<RotatorLink> rotatorLink(const std::string& address, std::ostream& diag) {
  return openRotatorLink(*parseHamlibAddress(address), address, diag, kTestPace);
}

std::unique_ptr<RadioLink> radioLink(const std::string& address, std::ostream& diag) {
  return openRadioLink(*parseHamlibAddress(address), address, diag, kTestPace);
}

bool near(const std::optional<RotatorAngles>& at, float azimuthDeg, float elevationDeg) {
  return at && std::fabs(at->azimuthDeg - azimuthDeg) < 0.5f && std::fabs(at->elevationDeg - elevationDeg) < 0.5f;
}

bool connected(const LinkStatus& s) { return s.phase == LinkStatus::Phase::Connected; }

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
  EXPECT_EQ(diag.str(), "ky_pz: rotator " + rotctld.address() + ": connected\n");
}

TEST(HamlibLinks, AStoppedDaemonIsShownAndTheLinkComesBackWhenItRunsAgain) {
  HamlibDaemon rotctld("rotctld");
  std::ostringstream diag;
  auto link = rotatorLink(rotctld.address(), diag);
  link->post({6, 6});
  ASSERT_TRUE(eventually([&] { return near(link->report(), 6, 6); }));

  rotctld.stop();
  link->post({12, 6});
  ASSERT_TRUE(eventually([&] { return link->status().phase == LinkStatus::Phase::Off; }));
  EXPECT_FALSE(link->report().has_value());

  rotctld.start();  // a fresh dummy, back at 0, 0
  ASSERT_TRUE(eventually([&] { return connected(link->status()); }));
  // The command given while the link was down arrives.
  ASSERT_TRUE(eventually([&] { return near(link->report(), 12, 6); }));
  const std::string lines = diag.str();
  EXPECT_NE(lines.find(": off: "), std::string::npos) << lines;
  EXPECT_NE(lines.rfind(": connected\n"), lines.find(": connected\n")) << lines;
}

TEST(HamlibLinks, ANeverRunningDaemonGivesTheReason) {
  const int port = freeLoopbackPort();
  std::ostringstream diag;
  auto link = rotatorLink("127.0.0.1:" + std::to_string(port), diag);
  link->post({10, 10});
  ASSERT_TRUE(eventually([&] { return link->status().phase == LinkStatus::Phase::Off; }));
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
  radio->post({145900000, 0});
  EXPECT_TRUE(eventually([&] { return connected(radio->status()); }, 10s));
  EXPECT_TRUE(eventually([&] { return rotator->status().phase == LinkStatus::Phase::Off; }, 10s));
  EXPECT_EQ(linkStatusText(rotator->status()), "off: connection timed out");
  rotator.reset();
  radio.reset();
  ::close(filler);
  ::close(listener);
}

TEST(HamlibLinks, TheRadioIsTunedInSplitAndItsDialIsRead) {
  HamlibDaemon rigctld("rigctld");
  std::ostringstream diag;
  auto link = radioLink(rigctld.address(), diag);
  link->post({435301234, 145899876});
  ASSERT_TRUE(eventually([&] {
    const std::optional<DialReport> r = link->report();
    return r && r->setReceiveHz == 435301234 && r->dialHz == 435301234;
  }));
  EXPECT_EQ(rigctld.receiveHz(), std::vector<double>{435301234});
  EXPECT_EQ(rigctld.transmitHz(), std::vector<double>{145899876});

  // A second client turns the dial: the link reads it, and still knows what
  // it had set itself.
  rigctld.client("F 435310000");
  ASSERT_TRUE(eventually([&] {
    const std::optional<DialReport> r = link->report();
    return r && r->dialHz == 435310000;
  }));
  EXPECT_EQ(link->report()->setReceiveHz, 435301234);
  const std::uint64_t reading = link->report()->readNumber;
  ASSERT_TRUE(eventually([&] { return link->report()->readNumber > reading; }));  // read again and again
}

TEST(HamlibLinks, TheDirectFormOpensHamlibsDummiesWithoutADaemon) {
  std::ostringstream diag;
  auto rotator = rotatorLink("1 none", diag);
  auto radio = radioLink("1 none", diag);
  rotator->post({6, 3});
  radio->post({145900000, 0});
  ASSERT_TRUE(eventually([&] { return near(rotator->report(), 6, 3); }));
  ASSERT_TRUE(eventually([&] {
    const std::optional<DialReport> r = radio->report();
    return r && r->dialHz == 145900000;
  }));
  EXPECT_TRUE(connected(rotator->status()));
  EXPECT_TRUE(connected(radio->status()));
}

TEST(HamlibLinks, AnUnknownModelIsShownAsOff) {
  std::ostringstream diag;
  auto link = rotatorLink("999999 /dev/null", diag);
  ASSERT_TRUE(eventually([&] { return link->status().phase == LinkStatus::Phase::Off; }));
  EXPECT_EQ(linkStatusText(link->status()), "off: no such Hamlib model");
}

}  // namespace
}  // namespace ky
