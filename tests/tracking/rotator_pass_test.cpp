// SPDX-License-Identifier: GPL-3.0-or-later
// A pass across north with a rotator on a Hamlib link: rotctld with Hamlib's
// dummy, started with the range of each kind of rotator, behind a proxy on
// the loopback that records every position command and the daemon's reply.
// The fake clock runs sped up from a moment before AOS to one after LOS.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "format/field_room.h"
#include "hardware/port_output.h"
#include "hardware/rotator_command.h"
#include "orbit/instant_look_angles.h"
#include "pointing/pass_cost.h"
#include "platform/headless.h"
#include "state/program.h"
#include "support/hamlib_daemon.h"
#include "support/loopback_peers.h"
#include "support/screen_text.h"
#include "text/main_panels.h"
#include "tracking/pass_way_panel.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"
#include "shell/page_parts.h"

namespace ky {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// A pass of the ISS watched from a station: from a moment before AOS over a
// span that ends after LOS, with the moment of its top.
struct Watch {
  float latitudeDeg, longitudeDeg;
  ClockReading from, top;
  std::int64_t millis;
};

// From 45 N 10 E on 2018-01-21: AOS 00:42:21 at 299 degrees, across north at
// 33 degrees of elevation, the top at 34 degrees and 16 degrees of azimuth at
// 00:47:38, LOS 00:52:55 at 94 degrees.
constexpr Watch kNorthCrossing{45, 10, {2018, 1, 21, 0, 41, 30}, {2018, 1, 21, 0, 47, 38}, 12 * 60'000};
// From 45 N 30 E on 2018-01-24: AOS 18:02:18 at 239.5 degrees, the top at
// 87.3 degrees at 18:07:38, LOS 18:13:04 at 60.6 degrees.
constexpr Watch kHighPass{45, 30, {2018, 1, 24, 18, 1, 30}, {2018, 1, 24, 18, 7, 38}, 12 * 60'000 + 30'000};
// Simulated seconds a second: the whole watch takes half a minute.
constexpr int kSpeedUp = 24;

// How far two commands may lie apart: the step, and the satellite's fastest
// motion in this pass (well under a degree a second) over the time between
// them. A swing round the stop is hundreds of degrees within a few seconds.
double allowedMoveDeg(double secondsApart) { return 2 + secondsApart; }

// One command as it went over the wire, and what it was answered.
struct WireCommand {
  Steady::time_point at;
  float azimuthDeg = 0, elevationDeg = 0;
  std::string reply;
};

class Wire {
 public:
  void heard(const std::string& line, const std::string& reply) {
    float azimuth = 0, elevation = 0;
    if (std::sscanf(line.c_str(), "P %f %f", &azimuth, &elevation) != 2) return;
    std::lock_guard lock(mutex_);
    commands_.push_back({Steady::now(), azimuth, elevation, reply});
  }
  std::vector<WireCommand> commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<WireCommand> commands_;
};

struct RotatorKind {
  const char* name;
  std::string range;  // rotctld -C
  RotatorLimits limits;
  PassWay way;
};

void PrintTo(const RotatorKind& kind, std::ostream* out) { *out << kind.name; }

// A command and the satellite at its moment.
struct Commanded {
  std::int64_t simMillis = 0;
  RotatorAngles command;
  LookAngles satellite;
};

struct PassRun {
  std::vector<Commanded> wire;      // as the daemon took them
  std::vector<std::string> replies;
  std::vector<Commanded> program;   // as each tracking pass left the link's command
  std::string wayShownAtTop, costShownAtTop;
  PassWay wayAtTop = PassWay::Plain;
  RotatorMotion motion;  // the rotator's speeds the pass was planned with
};

// The station under the pass, on the tracking screen at the watch's start,
// the equipment enabled, the rotator on `address` (empty: the port alone).
struct IssTracker {
  Headless h;
  Program program{h.platform()};
  Watch watch;

  IssTracker(const RotatorLimits& limits, const std::string& address, const Watch& watched = kNorthCrossing)
      : watch(watched) {
    StationSettings& s = program.settings;
    s.latitudeDeg = watch.latitudeDeg;
    s.longitudeDeg = watch.longitudeDeg;
    s.heightM = 0;
    s.satelliteName = "ISS";
    s.elementFileName = std::string(KY_TEST_DATA) + "/tracking/iss_2018.tle";
    s.lptAddress = 0x378;
    s.azimuthMinDeg = limits.azimuthMinDeg;
    s.azimuthMaxDeg = limits.azimuthMaxDeg;
    s.elevationMinDeg = limits.elevationMinDeg;
    s.elevationMaxDeg = limits.elevationMaxDeg;
    s.rotatorStepDeg = 1;
    s.dopplerStepHz = 10;
    s.meterSpanKHz = 2;
    s.rotatorEnabled = 1;
    s.rotatorAddress = address;
    program.satellite = loadSatellite(s);
    EXPECT_TRUE(program.satellite.has_value());
    configureEquipment(program);
    h.clock.set(watch.from);
    drawPanels(h.screen);
    drawTrackingScreen(trackingParts(program));
  }

  // One tracking pass `simMillis` after the watch's start.
  void trackAt(std::int64_t simMillis) {
    h.clock.set(watch.from);
    h.clock.advanceMillis(simMillis);
    EXPECT_FALSE(runTrackingPass(trackingParts(program)).has_value());
  }
  LookAngles satelliteAt(std::int64_t simMillis) const {
    return program.satellite->ephemeris.at(plusMillis(instantOf(watch.from), simMillis)).angles;
  }
};

// Tracks the pass with the rotator on `address`, the clock sped up.
PassRun trackThePass(const RotatorKind& kind, const std::string& address, const Wire& wire,
                     const Watch& watch = kNorthCrossing) {
  IssTracker t(kind.limits, address, watch);
  Program& program = t.program;
  EXPECT_TRUE(eventually([&] {
    EXPECT_FALSE(runTrackingPass(trackingParts(program)).has_value());
    return program.equipment.rotatorOutput().status().phase == LinkStatus::Phase::Connected;
  }));

  PassRun run;
  run.motion = rotatorMotionOf(program.settings);
  const Steady::time_point start = Steady::now();
  const auto simMillisAt = [&](Steady::time_point when) {
    return std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(when - start).count()) *
           kSpeedUp;
  };
  const std::int64_t topMillis = (instantOf(watch.top).unixMillis - instantOf(watch.from).unixMillis);
  for (std::int64_t sim = 0; sim < watch.millis; sim = simMillisAt(Steady::now())) {
    t.trackAt(sim);
    run.program.push_back({sim, program.rotator.linkCommand, t.satelliteAt(sim)});
    if (run.wayShownAtTop.empty() && sim >= topMillis) {
      run.wayShownAtTop = textAt(t.h.screen, kPassWayRow + 1, kPassWayColumn, 8);
      run.costShownAtTop = textAt(t.h.screen, kPassWayRow + 2, kPassWayColumn, 11);
      run.wayAtTop = program.tracking.rotatorPlanner.way();
    }
    std::this_thread::sleep_for(kIdlePassWait);  // the program's own pace without a port
  }
  // The last command reaches the daemon (as Hamlib writes it, to the
  // millionth of a degree).
  EXPECT_TRUE(eventually([&] {
    const std::vector<WireCommand> sent = wire.commands();
    const RotatorAngles& last = program.rotator.linkCommand;
    return !sent.empty() && std::fabs(sent.back().azimuthDeg - last.azimuthDeg) < 1e-3f &&
           std::fabs(sent.back().elevationDeg - last.elevationDeg) < 1e-3f;
  }, 5s));
  for (const WireCommand& c : wire.commands()) {
    const std::int64_t sim = simMillisAt(c.at);
    run.wire.push_back({sim, {c.azimuthDeg, c.elevationDeg}, t.satelliteAt(sim)});
    run.replies.push_back(c.reply);
  }
  program.equipment.finish(0ms);
  return run;
}

// The moves between consecutive commands with the satellite above the
// horizon: the swings (more than half a turn) and the others.
struct Moves {
  int swings = 0;
  LookAngles swingSatellite;  // where the satellite stood at the last swing
  int tooLarge = 0;           // moves other than swings beyond allowedMoveDeg
  std::string firstTooLarge;
};

Moves movesOf(const std::vector<Commanded>& commands) {
  Moves m;
  for (std::size_t i = 1; i < commands.size(); ++i) {
    const Commanded& a = commands[i - 1];
    const Commanded& b = commands[i];
    if (a.satellite.elevationDeg < 0 || b.satellite.elevationDeg < 0) continue;
    const double azimuthMove = std::fabs(double(b.command.azimuthDeg) - double(a.command.azimuthDeg));
    const double elevationMove = std::fabs(double(b.command.elevationDeg) - double(a.command.elevationDeg));
    if (azimuthMove > 180) {
      ++m.swings;
      m.swingSatellite = b.satellite;
      continue;
    }
    if (std::max(azimuthMove, elevationMove) > allowedMoveDeg(double(b.simMillis - a.simMillis) / 1000)) {
      if (m.tooLarge++ == 0)
        m.firstTooLarge = std::to_string(a.command.azimuthDeg) + "/" + std::to_string(a.command.elevationDeg) +
                          " to " + std::to_string(b.command.azimuthDeg) + "/" +
                          std::to_string(b.command.elevationDeg) + " in " +
                          std::to_string(b.simMillis - a.simMillis) + " ms";
    }
  }
  return m;
}

// The angle between where the command points the antenna (an elevation past
// 90 over the zenith) and the satellite.
double angleApartDeg(const RotatorAngles& command, const LookAngles& satellite) {
  const auto direction = [](double azimuthDeg, double elevationDeg) {
    const double a = azimuthDeg * std::numbers::pi / 180, e = elevationDeg * std::numbers::pi / 180;
    return std::array{std::cos(e) * std::sin(a), std::cos(e) * std::cos(a), std::sin(e)};
  };
  const auto p = direction(command.azimuthDeg, command.elevationDeg);
  const auto q = direction(satellite.azimuthDeg, satellite.elevationDeg);
  const double dot = p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
  return std::acos(std::clamp(dot, -1.0, 1.0)) * 180 / std::numbers::pi;
}

bool inside(const RotatorAngles& c, const RotatorLimits& l) {
  return c.azimuthDeg >= l.azimuthMinDeg && c.azimuthDeg <= l.azimuthMaxDeg &&
         c.elevationDeg >= l.elevationMinDeg && c.elevationDeg <= l.elevationMaxDeg;
}

// The data register's writes of a tracking pass each second over the watch,
// and the largest azimuth and elevation the link was commanded meanwhile.
struct PortRun {
  std::vector<int> dataBytes;
  RotatorAngles highestLinkCommand;
};

PortRun trackEachSecond(const RotatorLimits& limits, const std::string& address) {
  IssTracker t(limits, address);
  PortRun run;
  for (std::int64_t sim = 0; sim < kNorthCrossing.millis; sim += 1000) {
    t.trackAt(sim);
    const RotatorAngles& link = t.program.rotator.linkCommand;
    run.highestLinkCommand.azimuthDeg = std::max(run.highestLinkCommand.azimuthDeg, link.azimuthDeg);
    run.highestLinkCommand.elevationDeg = std::max(run.highestLinkCommand.elevationDeg, link.elevationDeg);
  }
  for (const RecordingPort::Event& e : t.h.port.events())
    if (e.kind == RecordingPort::Event::Write && e.address == t.program.settings.lptAddress)
      run.dataBytes.push_back(e.value);
  t.program.equipment.finish(0ms);
  return run;
}

// The port's converters take the satellite's own angles by the command rule
// (an angle follows once it has moved more than the step, then the limits,
// maximum first), whatever rotator is on a link: the same bytes, write for
// write, as that rule gives, with the pass across north swinging at north.
TEST(RotatorPortOutput, ThePortKeepsItsRuleWithOrWithoutARotatorAddress) {
  const RotatorLimits port{0, 360, 0, 90};
  const PortRun alone = trackEachSecond(port, "");
  // Hamlib's dummy, opened directly, turns -180..450: the pass goes into the
  // overlap there.
  const PortRun withLink = trackEachSecond({0, 450, 0, 90}, "1 none");

  IssTracker reference(port, "");
  std::vector<int> expected;
  RotatorAngles command;  // as the program starts
  const RotatorRule rule{port, 1};
  for (std::int64_t sim = 0; sim < kNorthCrossing.millis; sim += 1000) {
    const LookAngles a = reference.satelliteAt(sim);
    for (auto [commandDeg, targetDeg, maxDeg, minDeg] :
         {std::tuple{&command.azimuthDeg, a.azimuthDeg, port.azimuthMaxDeg, port.azimuthMinDeg},
          std::tuple{&command.elevationDeg, a.elevationDeg, port.elevationMaxDeg, port.elevationMinDeg}}) {
      if (std::fabs(double(targetDeg) - double(*commandDeg)) > double(rule.stepDeg)) *commandDeg = targetDeg;
      *commandDeg = std::max(std::min(*commandDeg, maxDeg), minDeg);
    }
    expected.push_back(azimuthByte(command.azimuthDeg));
    expected.push_back(elevationByte(command.elevationDeg));
  }
  ASSERT_EQ(alone.dataBytes.size(), expected.size());
  EXPECT_EQ(alone.dataBytes, expected);
  EXPECT_EQ(withLink.dataBytes, expected);
  // The azimuth bytes did swing at north: 255 (360 degrees), then a few steps.
  int swings = 0;
  for (std::size_t i = 2; i < expected.size(); i += 2) swings += expected[i - 2] > 250 && expected[i] < 5;
  EXPECT_EQ(swings, 1);
  // Meanwhile the link's command went on past north.
  EXPECT_GT(withLink.highestLinkCommand.azimuthDeg, 360);
}

// The way the pass is taken, and what it costs, show in the right column's
// empty stretch only with a rotator address: the screen is as it was
// without one.
TEST(RotatorPortOutput, ThePassWayShowsOnlyWithARotatorAddress) {
  constexpr int kPanelX = 570;
  const int panelRows[] = {kPassWayRow, kPassWayRow + 1, kPassWayRow + 2};
  IssTracker alone({0, 360, 0, 90}, "");
  alone.trackAt(0);
  const auto middleOf = [](int row) { return (row - 1) * 16 + 8; };  // pixels from the top
  for (int row : panelRows) {
    EXPECT_EQ(textAt(alone.h.screen, row, 65, 14), std::string(14, ' '));
    EXPECT_EQ(int(alone.h.screen.pixelAt(kPanelX, middleOf(row))), 7);  // the frame's grey
  }

  IssTracker overlap({0, 450, 0, 90}, "1 none");
  overlap.trackAt(0);  // a minute before AOS: the pass is planned
  EXPECT_EQ(textAt(overlap.h.screen, kPassWayRow, kPassWayColumn, 9), "Pass way:");
  EXPECT_EQ(textAt(overlap.h.screen, kPassWayRow + 1, kPassWayColumn, 11), "overlap    ");
  EXPECT_EQ(textAt(overlap.h.screen, kPassWayRow + 2, kPassWayColumn, 11), std::string(11, ' '));
  for (int row : panelRows) EXPECT_EQ(int(overlap.h.screen.pixelAt(603, middleOf(row))), 0);  // the panel's inside
  overlap.program.equipment.finish(0ms);

  // One turn from north swings round at north: the seconds that costs.
  IssTracker oneTurn({0, 360, 0, 90}, "1 none");
  oneTurn.trackAt(0);
  EXPECT_EQ(textAt(oneTurn.h.screen, kPassWayRow + 1, kPassWayColumn, 11), std::string(11, ' '));
  EXPECT_EQ(textAt(oneTurn.h.screen, kPassWayRow + 2, kPassWayColumn, 11),
            fillRoom(offTargetText(oneTurn.program.tracking.rotatorPlanner.offTargetSeconds()), 11));
  EXPECT_GT(oneTurn.program.tracking.rotatorPlanner.offTargetSeconds(), 40);
  EXPECT_EQ(textAt(oneTurn.h.screen, kPassWayRow + 2, kPassWayColumn, 4), "off ");
  oneTurn.program.equipment.finish(0ms);
}

TEST(RotatorPortOutput, TheCostFitsThePanel) {
  EXPECT_EQ(offTargetText(0), "");
  EXPECT_EQ(offTargetText(0.4), "");
  EXPECT_EQ(offTargetText(40.2), "off 40 s");
  EXPECT_EQ(offTargetText(999), "off 999 s");
  EXPECT_EQ(offTargetText(1500), "off 25 min");
  EXPECT_EQ(offTargetText(59'900), "off 998 min");
  EXPECT_EQ(offTargetText(86'400), "off 24 h");
  EXPECT_EQ(offTargetText(1e9), "off >999 h");
}

class RotatorPass : public ::testing::TestWithParam<RotatorKind> {};

TEST_P(RotatorPass, TheNorthCrossingPassKeepsInsideTheRangeAndSwingsOnlyWhereItMust) {
  const RotatorKind& kind = GetParam();
  HamlibDaemon rotctld("rotctld", {"-C", kind.range});
  auto rules = std::make_shared<ProxyRules>();
  auto wire = std::make_shared<Wire>();
  rules->heard = [wire](const std::string& line, const std::string& reply) { wire->heard(line, reply); };
  LoopbackServer proxy(hamlibProxy(rotctld.port(), rules));

  const PassRun run = trackThePass(kind, proxy.address(), *wire);

  // The daemon took every command, each inside its range.
  ASSERT_GT(run.wire.size(), 80u);
  for (std::size_t i = 0; i < run.wire.size(); ++i) {
    EXPECT_EQ(run.replies[i], "RPRT 0") << i;
    EXPECT_TRUE(inside(run.wire[i].command, kind.limits))
        << i << ": " << run.wire[i].command.azimuthDeg << " " << run.wire[i].command.elevationDeg;
  }
  for (const Commanded& c : run.program) EXPECT_TRUE(inside(c.command, kind.limits));

  // Above the horizon the rotator follows without a jump, on the wire and
  // pass by pass; only the rotator that counts one turn from north swings,
  // once, where the pass crosses north, the lowest it can.
  const int swings = kind.way == PassWay::Plain && kind.limits.azimuthMinDeg == 0 ? 1 : 0;
  for (const std::vector<Commanded>* commands : {&run.wire, &run.program}) {
    const Moves moves = movesOf(*commands);
    EXPECT_EQ(moves.swings, swings);
    EXPECT_EQ(moves.tooLarge, 0) << moves.firstTooLarge;
    if (swings == 1) {
      EXPECT_GT(moves.swingSatellite.elevationDeg, 31.5);
      EXPECT_LT(moves.swingSatellite.elevationDeg, 34);
      const double fromNorth = std::min(double(moves.swingSatellite.azimuthDeg),
                                        360 - double(moves.swingSatellite.azimuthDeg));
      EXPECT_LT(fromNorth, 8);
    }
  }

  // The way the pass is taken, on the tracking screen at its top, and what
  // it costs: the swing round at north, nothing for the others.
  EXPECT_EQ(run.wayAtTop, kind.way);
  EXPECT_EQ(run.wayShownAtTop, fillRoom(passWayLabel(kind.way), 8));
  if (swings == 1) {
    EXPECT_EQ(run.costShownAtTop.substr(0, 4), "off ");
  } else {
    EXPECT_EQ(run.costShownAtTop, std::string(11, ' '));
  }

  float highestElevation = 0, lowestAzimuth = 1000, highestAzimuth = -1000;
  bool allFlipped = true;
  for (const Commanded& c : run.wire) {
    highestElevation = std::max(highestElevation, c.command.elevationDeg);
    lowestAzimuth = std::min(lowestAzimuth, c.command.azimuthDeg);
    highestAzimuth = std::max(highestAzimuth, c.command.azimuthDeg);
    if (c.satellite.elevationDeg > 0) allFlipped = allFlipped && c.command.elevationDeg > 90;
  }
  switch (kind.way) {
    case PassWay::Flip:
      // Over the zenith: the rotator waits at the far horizon, 180 degrees
      // of elevation, and every command of the pass is flipped.
      EXPECT_EQ(highestElevation, 180);
      EXPECT_TRUE(allFlipped);
      break;
    case PassWay::Overlap:
      // Past north into the overlap, held at its end for the last degrees.
      EXPECT_EQ(highestAzimuth, 450);
      EXPECT_GT(lowestAzimuth, 290);
      break;
    case PassWay::Plain:
      if (kind.limits.azimuthMinDeg < 0) {
        // West of north below 0: the AOS at 299 degrees is -61.
        EXPECT_LT(lowestAzimuth, -55);
        for (const Commanded& c : run.wire) {
          if (c.satellite.elevationDeg > 0 && c.satellite.azimuthDeg > 270) {
            EXPECT_LT(c.command.azimuthDeg, 0) << c.satellite.azimuthDeg;
          }
        }
      }
      break;
    case PassWay::OverTop:
    case PassWay::AtStop:
      break;
  }
}

// An 87-degree pass on a rotator whose elevation runs to 180: over the top.
// The azimuth is turned once, before AOS, and then hardly moves while the
// elevation runs from the AOS horizon over the zenith to the far one; the
// antenna stays on the satellite all the pass.
TEST(RotatorOverTheTop, AHighPassRunsTheElevationTo180WithTheAzimuthNearlyStill) {
  const RotatorKind kind{"OverTop180", "min_az=0,max_az=360,max_el=180", {0, 360, 0, 180}, PassWay::OverTop};
  HamlibDaemon rotctld("rotctld", {"-C", kind.range});
  auto rules = std::make_shared<ProxyRules>();
  auto wire = std::make_shared<Wire>();
  rules->heard = [wire](const std::string& line, const std::string& reply) { wire->heard(line, reply); };
  LoopbackServer proxy(hamlibProxy(rotctld.port(), rules));

  const PassRun run = trackThePass(kind, proxy.address(), *wire, kHighPass);

  ASSERT_GT(run.wire.size(), 40u);
  for (std::size_t i = 0; i < run.wire.size(); ++i) {
    EXPECT_EQ(run.replies[i], "RPRT 0") << i;
    EXPECT_TRUE(inside(run.wire[i].command, kind.limits)) << i;
  }
  EXPECT_EQ(run.wayAtTop, PassWay::OverTop);
  EXPECT_EQ(run.wayShownAtTop, "over top");
  EXPECT_EQ(run.costShownAtTop, std::string(11, ' '));

  // On the wire while the satellite is up: the azimuth all but still, the
  // elevation from the horizon to the far horizon.
  double azimuthTravel = 0;
  float lowest = 1000, highest = -1000;
  for (std::size_t i = 1; i < run.wire.size(); ++i) {
    const Commanded& a = run.wire[i - 1];
    const Commanded& b = run.wire[i];
    if (b.satellite.elevationDeg < 0) continue;
    lowest = std::min(lowest, b.command.elevationDeg);
    highest = std::max(highest, b.command.elevationDeg);
    if (a.satellite.elevationDeg >= 0)
      azimuthTravel += std::fabs(double(b.command.azimuthDeg) - double(a.command.azimuthDeg));
  }
  EXPECT_LT(azimuthTravel, 30);
  EXPECT_LT(lowest, 5);
  EXPECT_GT(highest, 175);

  // Pass by pass above 10 degrees of elevation, where the antenna points
  // against the satellite: the antenna as the rotator's speeds move it
  // towards each command in the order the daemon took them, from where the
  // dummy starts, as the planner reckons the motion. (Sped up, the link's
  // quarter of a second between commands is six simulated seconds: about 8
  // degrees at the top, where it is 2 at the real pace.)
  RotatorAngles antenna{0, 0}, command = antenna;
  std::int64_t simMillis = 0;
  std::size_t taken = 0;
  double worst = 0;
  int above = 0;
  for (const Commanded& c : run.program) {
    while (simMillis < c.simMillis) {
      const std::int64_t nextAt = taken < run.wire.size() ? std::max(run.wire[taken].simMillis, simMillis) : c.simMillis;
      const std::int64_t until = std::min(c.simMillis, nextAt);
      turnToward(antenna, command, run.motion, double(until - simMillis) / 1000);
      simMillis = until;
      while (taken < run.wire.size() && run.wire[taken].simMillis <= simMillis) command = run.wire[taken++].command;
    }
    if (c.satellite.elevationDeg <= 10) continue;
    ++above;
    worst = std::max(worst, angleApartDeg(antenna, c.satellite));
  }
  EXPECT_GT(above, 100);
  EXPECT_LT(worst, 15);
}

INSTANTIATE_TEST_SUITE_P(
    EachRotator, RotatorPass,
    ::testing::Values(RotatorKind{"Overlap450", "min_az=0,max_az=450", {0, 450, 0, 90}, PassWay::Overlap},
                      RotatorKind{"Flip180", "min_az=0,max_az=360,max_el=180", {0, 360, 0, 180}, PassWay::Flip},
                      RotatorKind{"MinusPlus180", "min_az=-180,max_az=180", {-180, 180, 0, 90}, PassWay::Plain},
                      RotatorKind{"North360", "min_az=0,max_az=360", {0, 360, 0, 90}, PassWay::Plain}),
    [](const ::testing::TestParamInfo<RotatorKind>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace ky
