// SPDX-License-Identifier: GPL-3.0-or-later
// The radio link against rigctld with Hamlib's dummy radio on free loopback
// ports, with and without -o, through proxies that record what the link
// asks or answer in the daemon's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "hardware/radio_device.h"
#include "support/hamlib_daemon.h"
#include "support/loopback_peers.h"
#include "support/recorded_radio.h"

namespace ky {
namespace {

using namespace std::chrono_literals;
using Phase = LinkStatus::Phase;

// Quick retries keep the tests short; the program's own pace is slower.
constexpr LinkTiming kTestPace{200ms, 300ms, 50ms, 5000ms, 0ms};

std::unique_ptr<RadioLink> radioLink(const std::string& address, std::ostream& diag,
                                     RadioRole role = RadioRole::Transceiver) {
  return openRadioLink(*parseHamlibAddress(address), address, diag, kTestPace, role);
}

RadioTuning tuning(double receiveHz, double transmitHz, std::uint64_t tuningsFollowed = 0) {
  RadioTuning t;
  t.receiveHz = receiveHz;
  t.transmitHz = transmitHz;
  t.tuningsFollowed = tuningsFollowed;
  return t;
}

bool connected(const LinkStatus& s) { return s.phase == Phase::Connected; }

// Posts the tuning and waits until the link says it has set both frequencies.
bool tunes(RadioLink& link, const RadioTuning& t) {
  link.post(t);
  return eventually([&] {
    const std::optional<DialReport> r = link.report();
    return r && r->setReceiveHz == t.receiveHz && r->setTransmitHz == t.transmitHz;
  });
}

bool finishes(RadioLink& link) {
  link.stop();
  return link.waitFinished(std::chrono::steady_clock::now() + 5s);
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> found;
  std::istringstream in(line);
  for (std::string word; in >> word;) found.push_back(word);
  return found;
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// No VFO is ever chosen on the radio: with -o every command names the VFO
// it is for (the main one receives, the sub one sends, in the dummy's
// satellite mode); without, the radio is tuned in split, the uplink with
// "I", and the satellite mode is left off. Closing leaves it as found.
TEST(RadioLink, TheRadioIsTunedWithoutChoosingAVfo) {
  for (const bool namesVfo : {false, true}) {
    SCOPED_TRACE(namesVfo ? "rigctld -o" : "rigctld");
    RecordedRadio radio(namesVfo, kTestPace);
    HamlibDaemon& rigctld = radio.rigctld;
    RadioLink* link = radio.link.get();
    ASSERT_TRUE(tunes(*link, tuning(435301234, 145899876)));
    ASSERT_TRUE(tunes(*link, tuning(435301254, 145899870)));
    ASSERT_TRUE(link->info().has_value());
    EXPECT_TRUE(link->info()->hasSatelliteMode);
    EXPECT_EQ(link->info()->namesVfo, namesVfo);
    EXPECT_TRUE(connected(link->status()));
    if (namesVfo) {
      EXPECT_EQ(link->info()->way, RadioWay::Satellite);
      EXPECT_TRUE(rigctld.satelliteMode());
      EXPECT_EQ(rigctld.clientNumbers("f Main"), std::vector<double>{435301254});
      EXPECT_EQ(rigctld.clientNumbers("f Sub"), std::vector<double>{145899870});
    } else {
      EXPECT_EQ(link->info()->way, RadioWay::Split);
      EXPECT_FALSE(rigctld.satelliteMode());
      EXPECT_TRUE(rigctld.split());
      EXPECT_EQ(rigctld.receiveHz(), std::vector<double>{435301254});
      EXPECT_EQ(rigctld.transmitHz(), std::vector<double>{145899870});
    }
    ASSERT_TRUE(finishes(*link));
    EXPECT_FALSE(rigctld.satelliteMode());
    EXPECT_FALSE(rigctld.split());

    const std::vector<std::string> lines = radio.lines();
    const std::string namedCommands = "FfMmXxCcUuIiSs";
    int named = 0;
    for (const std::string& line : lines) {
      SCOPED_TRACE(line);
      const std::vector<std::string> w = words(line);
      ASSERT_FALSE(w.empty());
      EXPECT_NE(w[0], "V");
      if (namesVfo && w[0].size() == 1 && namedCommands.find(w[0][0]) != std::string::npos) {
        ASSERT_GE(w.size(), 2u);
        EXPECT_TRUE(w[1] == "Main" || w[1] == "Sub");
        ++named;
      }
    }
    if (namesVfo) {
      EXPECT_GE(named, 6);
      EXPECT_TRUE(holds(lines, "F Main 435301254"));
      EXPECT_TRUE(holds(lines, "F Sub 145899870"));
    } else {
      EXPECT_TRUE(holds(lines, "S 1 TX"));
      EXPECT_TRUE(holds(lines, "F 435301254"));
      EXPECT_TRUE(holds(lines, "I 145899870"));
    }
  }
}

// In the satellite mode the dial is the main VFO's, whichever VFO the radio
// has current (the operator had chosen the sub one, to look at the uplink,
// when the link found the radio): the sub VFO's frequency is never taken
// for the dial, and a turn of the main dial is seen.
TEST(RadioLink, InTheSatelliteModeTheDialIsTheMainVfoWhateverIsCurrent) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  rigctld.client("V Sub");
  ASSERT_EQ(rigctld.client("v currVFO"), "Sub\n");
  std::ostringstream diag;
  auto link = radioLink(rigctld.address(), diag);
  ASSERT_TRUE(tunes(*link, tuning(435301234, 145899876)));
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

// Without -o a satellite mode the radio is in would make the commands reach
// the sub VFO: it is turned off for split, and on again at the end.
TEST(RadioLink, ASatelliteModeFoundOnIsLeftForSplitAndTurnedOnAgainAtTheEnd) {
  HamlibDaemon rigctld("rigctld");
  {
    DaemonSession operatorSession(rigctld.port());
    ASSERT_EQ(operatorSession.ask("U SATMODE 1"), "RPRT 0");
  }
  auto log = std::make_shared<CommandLog>();
  LoopbackServer proxy(recordingProxy(rigctld.port(), log));
  std::ostringstream diag;
  auto link = radioLink(proxy.address(), diag);
  ASSERT_TRUE(tunes(*link, tuning(435301234, 145899876)));
  EXPECT_EQ(link->info()->way, RadioWay::Split);
  EXPECT_FALSE(rigctld.satelliteMode());
  EXPECT_TRUE(rigctld.split());
  EXPECT_EQ(rigctld.receiveHz(), std::vector<double>{435301234});
  EXPECT_EQ(rigctld.transmitHz(), std::vector<double>{145899876});
  std::vector<std::string> lines;
  for (const CommandLog::Line& line : log->lines()) lines.push_back(line.text);
  const auto off = std::find(lines.begin(), lines.end(), "U SATMODE 0");
  const auto split = std::find(lines.begin(), lines.end(), "S 1 TX");
  ASSERT_NE(off, lines.end());
  EXPECT_LT(off, split);
  ASSERT_TRUE(finishes(*link));
  EXPECT_TRUE(rigctld.satelliteMode());
  EXPECT_FALSE(rigctld.split());
}

// A connection lost mid-pass leaves the radio as the link set it: the next
// connection finds split on, the satellite mode off and the link's mode,
// and the end still puts back what the operator had before the first one.
TEST(RadioLink, AConnectionLostMidPassStillEndsWithTheRadioAsTheOperatorHadIt) {
  HamlibDaemon rigctld("rigctld");
  std::string foundMode;
  {
    DaemonSession operatorSession(rigctld.port());
    ASSERT_EQ(operatorSession.ask("U SATMODE 1"), "RPRT 0");
    foundMode = operatorSession.askLines("m", 2)[0];
  }
  ASSERT_NE(foundMode, "USB");
  auto rules = std::make_shared<ProxyRules>();
  auto drop = std::make_shared<std::atomic<bool>>(false);
  rules->answer = [drop](const std::string& line) -> std::optional<std::string> {
    if (isFrequencyReading(line) && drop->exchange(false)) return std::string("RPRT -1\n");
    return std::nullopt;
  };
  rules->resetAfter = [](const std::string&) { return true; };
  LoopbackServer proxy(hamlibProxy(rigctld.port(), rules));
  std::ostringstream diag;
  auto link = radioLink(proxy.address(), diag);
  RadioTuning t = tuning(435301234, 145899876);
  t.receiveMode = "USB";
  ASSERT_TRUE(tunes(*link, t));
  EXPECT_FALSE(rigctld.satelliteMode());
  EXPECT_TRUE(rigctld.split());
  const int connections = proxy.connections();
  *drop = true;
  ASSERT_TRUE(eventually([&] { return proxy.connections() > connections && connected(link->status()); }, 10s))
      << linkLinesSoFar(diag);
  // The next connection sets no mode of its own: the end puts back what the
  // lost one changed all the same.
  ASSERT_TRUE(tunes(*link, tuning(435301244, 145899866)));
  ASSERT_TRUE(finishes(*link));
  EXPECT_TRUE(rigctld.satelliteMode());
  EXPECT_FALSE(rigctld.split());
  EXPECT_EQ(rigctld.client("m").substr(0, foundMode.size() + 1), foundMode + "\n");
}

// A radio that refuses its satellite mode (a proxy in front of the dummy
// refuses it): split on the named VFOs, turned off again at the end.
TEST(RadioLink, ARadioThatRefusesItsSatelliteModeIsTunedInSplit) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  auto rules = std::make_shared<ProxyRules>();
  rules->answer = [](const std::string& line) {
    return line.rfind("U Main SATMODE 1", 0) == 0 ? std::optional<std::string>("RPRT -11\n") : std::nullopt;
  };
  LoopbackServer proxy(hamlibProxy(rigctld.port(), rules));
  std::ostringstream diag;
  auto link = radioLink(proxy.address(), diag);
  ASSERT_TRUE(tunes(*link, tuning(435301234, 145899876)));
  EXPECT_EQ(link->info()->way, RadioWay::Split);
  EXPECT_TRUE(rigctld.split());
  EXPECT_FALSE(rigctld.satelliteMode());
  EXPECT_EQ(rigctld.clientNumbers("f Main"), std::vector<double>{435301234});
  EXPECT_EQ(rigctld.clientNumbers("f Sub"), std::vector<double>{145899876});
  EXPECT_TRUE(connected(link->status()));
  ASSERT_TRUE(finishes(*link));
  EXPECT_FALSE(rigctld.split());
}

// A radio that will not go into split (a proxy refuses it for the dummy,
// whose satellite mode was on): the downlink is tuned all the same, the
// uplink is not sent (an "F" would retune the receiver), the refusal is
// shown and not asked again, and the satellite mode the link turned off is
// on again at the end.
TEST(RadioLink, ARadioThatRefusesSplitIsStillTunedToTheDownlink) {
  HamlibDaemon rigctld("rigctld");
  {
    DaemonSession operatorSession(rigctld.port());
    ASSERT_EQ(operatorSession.ask("U SATMODE 1"), "RPRT 0");
  }
  auto rules = std::make_shared<ProxyRules>();
  auto asked = std::make_shared<std::atomic<int>>(0);
  rules->answer = [asked](const std::string& line) -> std::optional<std::string> {
    if (line != "S 1 TX") return std::nullopt;
    ++*asked;
    return "RPRT -11\n";
  };
  LoopbackServer proxy(hamlibProxy(rigctld.port(), rules));
  std::ostringstream diag;
  auto link = radioLink(proxy.address(), diag);
  link->post(tuning(435301234, 145899876));
  ASSERT_TRUE(eventually([&] {
    const std::optional<DialReport> r = link->report();
    return r && r->setReceiveHz == 435301234;
  }));
  link->post(tuning(435301334, 145899776));
  ASSERT_TRUE(eventually([&] {
    const std::optional<DialReport> r = link->report();
    return r && r->setReceiveHz == 435301334;
  }));
  EXPECT_EQ(link->info()->refused, "split");
  EXPECT_EQ(*asked, 1);
  EXPECT_EQ(link->report()->setTransmitHz, 0);
  EXPECT_TRUE(connected(link->status()));
  ASSERT_TRUE(finishes(*link));
  EXPECT_TRUE(rigctld.satelliteMode());
  EXPECT_EQ(rigctld.receiveHz(), std::vector<double>{435301334});
}

// A radio that will not say whether its tone is on (a proxy refuses the
// question for the dummy): the tone the link switched on is switched off
// again at the end, a radio's tone being off unless an FM uplink needs it.
TEST(RadioLink, AToneSwitchTheRadioWouldNotTellIsOffAgainAtTheEnd) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  auto rules = std::make_shared<ProxyRules>();
  rules->answer = [](const std::string& line) {
    return line == "u Sub TONE" ? std::optional<std::string>("RPRT -11\n") : std::nullopt;
  };
  LoopbackServer proxy(hamlibProxy(rigctld.port(), rules));
  std::ostringstream diag;
  auto link = radioLink(proxy.address(), diag);
  RadioTuning t = tuning(435300000, 145900000);
  t.transmitMode = "FM";
  t.ctcssToneHz = 67.0;
  ASSERT_TRUE(tunes(*link, t));
  DaemonSession look(rigctld.port());
  ASSERT_TRUE(eventually([&] { return look.ask("u Sub TONE") == "1"; }));
  ASSERT_TRUE(finishes(*link));
  EXPECT_EQ(look.ask("u Sub TONE"), "0");
}

struct ModeCase {
  bool namesVfo;
  std::vector<std::string> setLines;      // the receive mode, the transmit mode, the tone
  std::vector<std::string> changedLines;  // the receive mode changed, the rest given up
};

// The modes and the tone go to their own VFOs: the receive mode with "M" on
// the receive VFO, the transmit mode with "X" in split or "M" on the sub
// VFO, the tone with "C" and "U TONE 1" on the sub VFO (without -o, on the
// VFO in use: no other can be named); the passband is left as it is. What
// the transmitter no longer asks for, and everything at the end, is put back
// as the link found it.
TEST(RadioLink, ModesAndToneGoToTheirVfosAndAreLeftAsFound) {
  const ModeCase cases[] = {
      {false, {"M USB -1", "X FM -1", "C 670", "U TONE 1"}, {"M LSB -1", "U TONE 0"}},
      {true, {"M Main USB -1", "M Sub FM -1", "C Sub 670", "U Sub TONE 1"}, {"M Main LSB -1", "U Sub TONE 0"}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.namesVfo ? "rigctld -o" : "rigctld");
    RecordedRadio radio(c.namesVfo, kTestPace);
    HamlibDaemon& rigctld = radio.rigctld;
    RadioLink* link = radio.link.get();
    const std::string main = c.namesVfo ? " Main" : "";
    const std::string receiveModeAsked = "m" + main;
    std::string foundReceiveMode;
    {
      DaemonSession look(rigctld.port());
      foundReceiveMode = look.askLines(receiveModeAsked, 2)[0];
    }
    RadioTuning t = tuning(435300000, 145900000);
    t.receiveMode = "USB";
    t.transmitMode = "FM";
    t.ctcssToneHz = 67.0;
    ASSERT_TRUE(tunes(*link, t));
    ASSERT_TRUE(eventually([&] { return holds(radio.lines(), c.setLines.back()); }));
    for (const std::string& line : c.setLines) EXPECT_TRUE(holds(radio.lines(), line)) << line;
    EXPECT_EQ(rigctld.client(c.namesVfo ? "m Main" : "m").substr(0, 4), "USB\n");
    DaemonSession look(rigctld.port());
    EXPECT_EQ(look.ask(c.namesVfo ? "c Sub" : "c"), "670");
    EXPECT_EQ(link->info()->refused, "");

    // Another transmitter: another receive mode, no transmit mode, no tone.
    radio.log->clear();
    t.receiveHz += 10;
    t.receiveMode = "LSB";
    t.transmitMode = "";
    t.ctcssToneHz = 0;
    ASSERT_TRUE(tunes(*link, t));
    ASSERT_TRUE(eventually([&] { return holds(radio.lines(), c.changedLines.back()); }));
    for (const std::string& line : c.changedLines) EXPECT_TRUE(holds(radio.lines(), line)) << line;

    ASSERT_TRUE(finishes(*link));
    EXPECT_EQ(rigctld.client(receiveModeAsked).substr(0, foundReceiveMode.size() + 1), foundReceiveMode + "\n");
    EXPECT_EQ(look.ask(c.namesVfo ? "u Sub TONE" : "u TONE"), "0");
  }
}

// A mode the radio refuses (a proxy refuses it for the dummy, which takes
// any) is shown and not asked again; the frequencies go out all the same.
TEST(RadioLink, ARefusedModeIsShownAndDoesNotHoldTheFrequencies) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  auto rules = std::make_shared<ProxyRules>();
  auto asked = std::make_shared<std::atomic<int>>(0);
  rules->answer = [asked](const std::string& line) -> std::optional<std::string> {
    if (line.rfind("M Main AM", 0) != 0) return std::nullopt;
    ++*asked;
    return "RPRT -11\n";
  };
  LoopbackServer proxy(hamlibProxy(rigctld.port(), rules));
  std::ostringstream diag;
  auto link = radioLink(proxy.address(), diag);
  RadioTuning t = tuning(435300000, 145900000);
  t.receiveMode = "AM";
  ASSERT_TRUE(tunes(*link, t));
  ASSERT_TRUE(tunes(*link, tuning(435300020, 145900000)));
  t.receiveHz = 435300040;
  ASSERT_TRUE(tunes(*link, t));
  EXPECT_EQ(link->info()->refused, "mode AM");
  EXPECT_EQ(*asked, 1);
  EXPECT_EQ(rigctld.clientNumbers("f Main"), std::vector<double>{435300040});
  EXPECT_TRUE(connected(link->status()));
}

// Every setting begins with a reading of the dial: a dial the operator
// turned is reported and not overwritten by a tuning made before the
// report was followed.
TEST(RadioLink, ADialTurnedMeanwhileIsReadBeforeAnythingIsSet) {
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
  ASSERT_TRUE(finishes(*link));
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
      << linkStatusText(again->status());
}

// Another client's tuning is no turn of the operator's: a reading far from
// the frequency set (more than 100 kHz without a window, outside the window
// given) is left out and counted, and never reported as a turn; inside it
// is one.
TEST(RadioLink, AReadingOutsideTheWindowIsNoTurn) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  DaemonSession other(rigctld.port());
  std::ostringstream diag;
  auto link = radioLink(rigctld.address(), diag);
  ASSERT_TRUE(tunes(*link, tuning(435300000, 0)));
  ASSERT_EQ(other.ask("F Main 435450000"), "RPRT 0");  // 150 kHz away
  ASSERT_TRUE(eventually([&] { return link->status().ignoredReadings >= 1; }, 5s));
  EXPECT_EQ(link->report()->tuning, 0u);

  RadioTuning windowed = tuning(435300010, 0);
  windowed.receiveWindow = {435250000, 435350000};
  ASSERT_TRUE(tunes(*link, windowed));
  EXPECT_EQ(other.number("f Main"), 435300010);
  const unsigned long ignored = link->status().ignoredReadings;
  ASSERT_EQ(other.ask("F Main 435360000"), "RPRT 0");  // 10 kHz past the window
  ASSERT_TRUE(eventually([&] { return link->status().ignoredReadings > ignored; }, 5s));
  EXPECT_EQ(link->report()->tuning, 0u);
  ASSERT_EQ(other.ask("F Main 435320000"), "RPRT 0");  // inside it
  ASSERT_TRUE(eventually([&] { return link->report()->tuning > 0; }, 5s));
  EXPECT_EQ(link->report()->dialHz, 435320000);
  EXPECT_TRUE(connected(link->status()));
}

// Without -o another client that chooses the transmit VFO (a logger that
// reads both) makes the link read the uplink: no turn, counted, and nothing
// set until the receive VFO is in use again, so the receive frequency
// never lands on the transmit VFO.
TEST(RadioLink, WhileAnotherClientHasChosenTheTransmitVfoNothingIsSet) {
  HamlibDaemon rigctld("rigctld");
  DaemonSession logger(rigctld.port());
  std::ostringstream diag;
  auto link = radioLink(rigctld.address(), diag);
  ASSERT_TRUE(tunes(*link, tuning(435300000, 145900000)));
  ASSERT_EQ(logger.ask("V VFOB"), "RPRT 0");
  ASSERT_EQ(logger.number("f"), 145900000);
  const unsigned long ignored = link->status().ignoredReadings;
  link->post(tuning(435300020, 145899990));
  ASSERT_TRUE(eventually([&] { return link->status().ignoredReadings >= ignored + 3; }, 5s));
  EXPECT_EQ(logger.number("f"), 145900000);
  EXPECT_EQ(link->report()->tuning, 0u);
  EXPECT_EQ(link->report()->setReceiveHz, 435300000);

  ASSERT_EQ(logger.ask("V VFOA"), "RPRT 0");
  ASSERT_TRUE(eventually([&] {
    const std::optional<DialReport> r = link->report();
    return r && r->setReceiveHz == 435300020 && r->setTransmitHz == 145899990;
  }));
  EXPECT_EQ(rigctld.receiveHz(), std::vector<double>{435300020});
  EXPECT_EQ(rigctld.transmitHz(), std::vector<double>{145899990});
  EXPECT_EQ(link->report()->tuning, 0u);
}

// A daemon started anew holds the dummy's own frequency: the link finds it
// again within seconds, and that first reading is no turn.
TEST(RadioLink, ADaemonStartedAnewIsFoundAgainAndItsFirstReadingIsNoTurn) {
  HamlibDaemon rigctld("rigctld", {"-o"});
  std::ostringstream diag;
  auto link = radioLink(rigctld.address(), diag);
  ASSERT_TRUE(tunes(*link, tuning(435300000, 145900000)));
  rigctld.stop();
  ASSERT_TRUE(eventually([&] { return link->status().phase == Phase::Off; }, 10s));
  rigctld.start();
  ASSERT_TRUE(eventually([&] { return connected(link->status()); }, 10s));
  ASSERT_TRUE(eventually([&] { return rigctld.clientNumbers("f Main") == std::vector<double>{435300000}; }));
  EXPECT_EQ(rigctld.clientNumbers("f Sub"), std::vector<double>{145900000});
  EXPECT_EQ(link->report()->tuning, 0u);
  EXPECT_EQ(link->status().ignoredReadings, 0u);
}

// A second radio for the uplink: tuned on the VFO it has in use, never in
// split, its mode and tone there; its own dial read before each setting.
TEST(RadioLink, ATransmitRadioSendsOnItsOwnVfo) {
  for (const bool namesVfo : {false, true}) {
    SCOPED_TRACE(namesVfo ? "rigctld -o" : "rigctld");
    RecordedRadio radio(namesVfo, kTestPace, RadioRole::Transmitter);
    HamlibDaemon& rigctld = radio.rigctld;
    RadioLink* link = radio.link.get();
    RadioTuning t = tuning(435300000, 145900000);
    t.transmitMode = "FM";
    t.ctcssToneHz = 67.0;
    link->post(t);
    ASSERT_TRUE(eventually([&] { return link->report() && link->report()->setTransmitHz == 145900000; }));
    EXPECT_EQ(link->report()->setReceiveHz, 0);
    EXPECT_EQ(link->info()->way, RadioWay::Simplex);
    const std::string vfo = namesVfo ? " Main" : "";
    EXPECT_EQ(rigctld.clientNumbers("f" + vfo), std::vector<double>{145900000});
    EXPECT_FALSE(rigctld.split());
    ASSERT_TRUE(eventually([&] { return holds(radio.lines(), "U" + vfo + " TONE 1"); }));
    const std::vector<std::string> lines = radio.lines();
    EXPECT_TRUE(holds(lines, "M" + vfo + " FM -1"));
    EXPECT_TRUE(holds(lines, "C" + vfo + " 670"));
    for (const std::string& line : lines) {
      EXPECT_NE(words(line)[0], "S") << line;
      EXPECT_NE(words(line)[0], "I") << line;
      EXPECT_EQ(line.find("435300000"), std::string::npos) << line;
    }
    // A turn of its dial is reported as the operator's.
    rigctld.client("F" + vfo + " 145905000");
    ASSERT_TRUE(eventually([&] { return link->report() && link->report()->tuning > 0; }, 5s));
    EXPECT_EQ(link->report()->dialHz, 145905000);
    EXPECT_EQ(link->report()->setTransmitHz, 145905000);
  }
}

struct HostileReading {
  const char* reply;  // what the frequency reading is answered with
};

// Readings that no radio can mean are left out and counted; the link stays
// up and the settings go through.
TEST(RadioLink, ReadingsThatCannotBeMeantAreLeftOut) {
  const HostileReading cases[] = {
      {"nan"}, {"inf"}, {"-inf"}, {"1e300"}, {"1e40"},
      {"12345678901"},  // 12.3 GHz: a radio's, but no dial turn away
      {"garbage"},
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
    EXPECT_EQ(status.phase, Phase::Connected);
    EXPECT_EQ(rigctld.receiveHz(), std::vector<double>{435300000});
    EXPECT_NE(linkStatusText(status).find(" readings ignored"), std::string::npos);
    // No reading that cannot be meant was reported, nor taken for a tuning.
    if (const std::optional<DialReport> r = link->report()) {
      EXPECT_TRUE(r->dialHz == 0 || r->dialHz == 12345678901) << r->dialHz;
      EXPECT_EQ(r->tuning, 0u);
    }
    EXPECT_EQ(linkLinesSoFar(diag).find("off"), std::string::npos) << linkLinesSoFar(diag);
  }
}

// At the top of a high pass, with the dummy behind rigctld -o (which takes
// 60 ms a setting): the receive frequency is set at least eight times a
// second (the program's own aim is ten and more), the uplink as often as it
// moves by the step. (The steps it takes are measured by
// bench/radio_link_bench: a loaded machine may hold one up now and then.)
TEST(RadioLink, AFastShiftIsFollowedAtLeastEightTimesASecond) {
  RecordedRadio radio(true, radioTiming());
  RadioLink* link = radio.link.get();
  FastShift shift;
  ASSERT_TRUE(tunes(*link, shift.at(0)));
  const auto start = driveShift(*link, shift, 6s, 50ms);
  const std::vector<CommandLog::Line> lines = radio.log->lines();
  const VfoPace receive = paceOf(lines, "F Main ", start + 1s, start + 6s);
  const VfoPace transmit = paceOf(lines, "F Sub ", start + 1s, start + 6s);
  EXPECT_GE(receive.perSecond, 8) << "largest step " << receive.largestStepHz << " Hz";
  EXPECT_GE(transmit.perSecond, 4) << "largest step " << transmit.largestStepHz << " Hz";
  std::cout << "receive: " << receive.perSecond << " a second, steps up to " << receive.largestStepHz
            << " Hz; transmit: " << transmit.perSecond << " a second, steps up to " << transmit.largestStepHz
            << " Hz\n";
}

// Frequencies no radio tunes (a transmitter file's 1 Hz or 2.9 THz, a
// converter offset above the downlink) never go out; what is a radio's
// frequency still does.
TEST(RadioLink, AFrequencyNoRadioTunesIsNotSent) {
  HamlibDaemon rigctld("rigctld");
  auto log = std::make_shared<CommandLog>();
  LoopbackServer proxy(recordingProxy(rigctld.port(), log));
  std::ostringstream diag;
  auto link = radioLink(proxy.address(), diag);
  ASSERT_TRUE(eventually([&] { return connected(link->status()); }));
  // Read through the log: a client reading the daemon would choose its VFOs.
  const auto sent = [&](const std::string& text) {
    return eventually([&] {
      const std::vector<CommandLog::Line> lines = log->lines();
      return std::any_of(lines.begin(), lines.end(), [&](const CommandLog::Line& l) { return l.text == text; });
    });
  };
  int kHz = 0;
  for (const double absurdHz : {1.0, 50e3, 2.9e12}) {
    SCOPED_TRACE(absurdHz);
    kHz += 10;
    const double transmitHz = 145800000 + kHz * 1000, receiveHz = 435300000 + kHz * 1000;
    link->post(tuning(absurdHz, transmitHz));
    ASSERT_TRUE(sent("I " + std::to_string(int(transmitHz))));
    link->post(tuning(receiveHz, absurdHz));
    ASSERT_TRUE(sent("F " + std::to_string(int(receiveHz))));
  }
  ASSERT_TRUE(tunes(*link, tuning(435200000, 145800000)));
  for (const CommandLog::Line& line : log->lines()) {
    const std::vector<std::string> w = words(line.text);
    if (w.empty() || (w[0] != "F" && w[0] != "I")) continue;
    const double hz = std::stod(w.back());
    EXPECT_TRUE(hz >= 100e3 && hz <= 300e9) << line.text;
  }
  EXPECT_TRUE(finishes(*link));
}

// The modes and the tone a daemon says it had are put back at the end: what
// is no mode or no tone (a daemon that lies) is not, and nothing but a
// mode's one word or a tone in tenths of a hertz ever goes out.
TEST(RadioLink, AModeOrAToneThatCannotBeMeantIsNotPutBack) {
  struct Case {
    const char* mode;
    const char* tone;
  };
  const Case cases[] = {{"USB F Main 1", "nan"}, {"", "1e30"}, {"U\x01SB", "-5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    HamlibDaemon rigctld("rigctld", {"-o"});
    auto rules = std::make_shared<ProxyRules>();
    auto sent = std::make_shared<std::vector<std::string>>();
    auto mutex = std::make_shared<std::mutex>();
    rules->answer = [c, sent, mutex](const std::string& line) -> std::optional<std::string> {
      {
        std::lock_guard lock(*mutex);
        sent->push_back(line);
      }
      if (line == "m Main" || line == "m Sub") return std::string(c.mode) + "\n2400\n";
      if (line == "c Sub") return std::string(c.tone) + "\n";
      return std::nullopt;
    };
    LoopbackServer proxy(hamlibProxy(rigctld.port(), rules));
    std::ostringstream diag;
    auto link = radioLink(proxy.address(), diag);
    RadioTuning t = tuning(435300000, 145900000);
    t.receiveMode = "USB";
    t.transmitMode = "FM";
    t.ctcssToneHz = 67.0;
    ASSERT_TRUE(tunes(*link, t));
    ASSERT_TRUE(eventually([&] {
      std::lock_guard lock(*mutex);
      return holds(*sent, "U Sub TONE 1");
    }));
    ASSERT_TRUE(finishes(*link));
    std::lock_guard lock(*mutex);
    for (const std::string& line : *sent) {
      const std::vector<std::string> w = words(line);
      if (!w.empty() && w[0] == "M") {
        EXPECT_EQ(w.size(), 4u) << line;
        EXPECT_TRUE(line == "M Main USB -1" || line == "M Sub FM -1") << line;
      }
      if (!w.empty() && w[0] == "C") {
        EXPECT_EQ(line, "C Sub 670");
      }
    }
  }
}

}  // namespace
}  // namespace ky
