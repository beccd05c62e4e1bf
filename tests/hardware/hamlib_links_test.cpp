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

#include "hardware/hamlib_radio.h"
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

// Posts the tuning and waits until the link says it has set both frequencies.
bool tunes(RadioLink& link, double receiveHz, double transmitHz) {
  link.post(tuning(receiveHz, transmitHz));
  return eventually([&] {
    const std::optional<DialReport> r = link.report();
    return r && r->setReceiveHz == receiveHz && r->setTransmitHz == transmitHz;
  });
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

TEST(HamlibLinks, TheRadioIsTunedInItsSatelliteModeAndLeftAsItWasFound) {
  // The dummy has a satellite mode. With --vfo (-o) the daemon's commands
  // name the VFO; without, the sub VFO is chosen for a moment.
  for (const bool namesVfo : {false, true}) {
    SCOPED_TRACE(namesVfo ? "rigctld -o" : "rigctld");
    HamlibDaemon rigctld("rigctld", namesVfo ? std::vector<std::string>{"-o"} : std::vector<std::string>{});
    std::ostringstream diag;
    auto link = radioLink(rigctld.address(), diag);
    ASSERT_TRUE(tunes(*link, 435301234, 145899876));
    ASSERT_TRUE(link->info().has_value());
    EXPECT_TRUE(link->info()->hasSatelliteMode);
    EXPECT_EQ(link->info()->way, RadioWay::Satellite);
    EXPECT_TRUE(rigctld.satelliteMode());
    EXPECT_FALSE(rigctld.split());
    EXPECT_EQ(rigctld.clientNumbers(namesVfo ? "f Main" : "f"), std::vector<double>{435301234});
    EXPECT_TRUE(connected(link->status()));
    EXPECT_EQ(rigctld.clientNumbers(namesVfo ? "f Sub" : "V Sub f V Main"), std::vector<double>{145899876});
    // Closing the link turns the mode off again: it was off when found.
    link->stop();
    EXPECT_TRUE(link->waitFinished(std::chrono::steady_clock::now() + 5s));
    EXPECT_FALSE(rigctld.satelliteMode());
  }
}

// In the satellite mode the dial is the main VFO's, whichever VFO the radio
// has current (the operator had chosen the sub one, to look at the uplink,
// when the link found the radio): the sub VFO's frequency is never taken
// for the dial, and a turn of the main dial is seen.
TEST(HamlibLinks, InTheSatelliteModeTheDialIsTheMainVfoWhateverIsCurrent) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  rigctld.client("V Sub");
  ASSERT_EQ(rigctld.client("v currVFO"), "Sub\n");
  std::ostringstream diag;
  auto link = radioLink(rigctld.address(), diag);
  ASSERT_TRUE(tunes(*link, 435301234, 145899876));
  ASSERT_EQ(link->info()->way, RadioWay::Satellite);
  EXPECT_EQ(rigctld.clientNumbers("f Main"), std::vector<double>{435301234});
  EXPECT_EQ(rigctld.clientNumbers("f Sub"), std::vector<double>{145899876});
  // Fresh readings: the main VFO's frequency.
  const std::uint64_t reading = link->report()->readNumber;
  ASSERT_TRUE(eventually([&] { return link->report() && link->report()->readNumber >= reading + 2; }));
  EXPECT_EQ(link->report()->dialHz, 435301234);
  EXPECT_EQ(link->report()->tuning, 0u);
  // The main dial turned 5 kHz up: reported as the operator's tuning.
  rigctld.client("F Main 435306234");
  ASSERT_TRUE(eventually([&] { return link->report() && link->report()->tuning > 0; }, 5s))
      << "dial " << link->report()->dialHz;
  EXPECT_EQ(link->report()->dialHz, 435306234);
  EXPECT_TRUE(connected(link->status()));
}

// A radio that refuses its satellite mode (a proxy in front of the dummy
// refuses it): split, turned off again at the end.
TEST(HamlibLinks, ARadioThatRefusesItsSatelliteModeIsTunedInSplit) {
  HamlibDaemon rigctld("rigctld");
  auto rules = std::make_shared<ProxyRules>();
  rules->answer = [](const std::string& line) {
    return line.rfind("U SATMODE 1", 0) == 0 ? std::optional<std::string>("RPRT -11\n") : std::nullopt;
  };
  LoopbackServer proxy(hamlibProxy(rigctld.port(), rules));
  std::ostringstream diag;
  auto link = radioLink(proxy.address(), diag);
  link->post(tuning(435301234, 145899876));
  ASSERT_TRUE(eventually([&] {
    const std::optional<DialReport> r = link->report();
    return r && r->setTransmitHz == 145899876;
  }));
  EXPECT_EQ(link->info()->way, RadioWay::Split);
  EXPECT_TRUE(rigctld.split());
  EXPECT_FALSE(rigctld.satelliteMode());
  EXPECT_EQ(rigctld.receiveHz(), std::vector<double>{435301234});
  EXPECT_EQ(rigctld.transmitHz(), std::vector<double>{145899876});
  EXPECT_TRUE(connected(link->status()));
  link->stop();
  EXPECT_TRUE(link->waitFinished(std::chrono::steady_clock::now() + 5s));
  EXPECT_FALSE(rigctld.split());
}

// Every setting begins with a reading of the dial: a dial the operator
// turned is reported and not overwritten by a tuning made before the
// report was followed.
TEST(HamlibLinks, ADialTurnedMeanwhileIsReadBeforeAnythingIsSet) {
  HamlibDaemon rigctld("rigctld");
  std::ostringstream diag;
  auto link = radioLink(rigctld.address(), diag);
  link->post(tuning(435300000, 0));
  ASSERT_TRUE(eventually([&] { return rigctld.receiveHz() == std::vector<double>{435300000}; }));
  ASSERT_TRUE(eventually([&] { return link->report() && link->report()->setReceiveHz == 435300000; }));
  EXPECT_EQ(link->report()->tuning, 0u);

  rigctld.client("F 435305000");  // the operator, 5 kHz up
  link->post(tuning(435300020, 0));  // the Doppler moved on meanwhile
  ASSERT_TRUE(eventually([&] { return link->report() && link->report()->tuning > 0; }));
  const std::uint64_t turn = link->report()->tuning;
  EXPECT_EQ(link->report()->dialHz, 435305000);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(rigctld.receiveHz(), std::vector<double>{435305000});  // not overwritten

  // Once followed, tunings go out again, from the dial.
  link->post(tuning(435305030, 0, turn));
  ASSERT_TRUE(eventually([&] { return rigctld.receiveHz() == std::vector<double>{435305030}; }));
  EXPECT_TRUE(connected(link->status()));

  // A link opened anew (the address typed again) numbers its tunings on
  // from there, so what was followed before does not hide a new turn.
  link->stop();
  ASSERT_TRUE(link->waitFinished(std::chrono::steady_clock::now() + 5s));
  auto again = radioLink(rigctld.address(), diag);
  again->post(tuning(435305030, 0, turn));
  ASSERT_TRUE(eventually([&] { return again->report() && again->report()->setReceiveHz == 435305030; }));
  // (rigctld 4.5 may drop a client's connection made as another closes: the
  // turn is made again until the dial shows it.)
  ASSERT_TRUE(eventually([&] {
    rigctld.client("F 435302000");
    return rigctld.receiveHz() == std::vector<double>{435302000};
  }));
  ASSERT_TRUE(eventually([&] { return again->report() && again->report()->tuning > turn; }))
      << "tuning " << again->report()->tuning << " turn " << turn << " dial " << again->report()->dialHz << " set "
      << again->report()->setReceiveHz << " reading " << again->report()->readNumber << " "
      << linkStatusText(again->status());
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

struct HostileReading {
  const char* reply;  // what the frequency reading is answered with
  bool setsGoThrough;  // Hamlib checks a setting by reading the frequency back
};

// Readings that no radio can mean are left out and counted; the link stays
// up, and the state shows what the far end does.
TEST(HamlibLinks, ReadingsThatCannotBeMeantAreLeftOut) {
  const HostileReading cases[] = {
      {"nan", true},  {"inf", true}, {"-inf", true}, {"1e300", true},
      {"1e40", true}, {"12345678901", true},  // 12.3 GHz: a radio's, but no dial turn away
      {"garbage", false},
  };
  for (const HostileReading& c : cases) {
    SCOPED_TRACE(c.reply);
    HamlibDaemon rigctld("rigctld");
    auto rules = std::make_shared<ProxyRules>();
    rules->answer = [&c](const std::string& line) {
      return isFrequencyReading(line) ? std::optional<std::string>(std::string(c.reply) + "\n") : std::nullopt;
    };
    LoopbackServer proxy(hamlibProxy(rigctld.port(), rules));
    std::ostringstream diag;
    auto link = radioLink(proxy.address(), diag);
    link->post(tuning(435300000, 0));
    ASSERT_TRUE(eventually([&] { return link->status().ignoredReadings >= 3; }));
    const LinkStatus status = link->status();
    if (c.setsGoThrough) {
      EXPECT_EQ(status.phase, Phase::Connected);
      EXPECT_EQ(rigctld.receiveHz(), std::vector<double>{435300000});
    } else {
      EXPECT_EQ(linkStatusText(status).rfind("error: protocol error, ", 0), 0u) << linkStatusText(status);
    }
    EXPECT_NE(linkStatusText(status).find(" readings ignored"), std::string::npos);
    // No reading that cannot be meant was reported, nor taken for a tuning.
    if (const std::optional<DialReport> r = link->report()) {
      EXPECT_TRUE(r->dialHz == 0 || r->dialHz == 12345678901) << r->dialHz;
      EXPECT_EQ(r->tuning, 0u);
    }
    EXPECT_EQ(linkLinesSoFar(diag).find("off"), std::string::npos) << linkLinesSoFar(diag);
  }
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
