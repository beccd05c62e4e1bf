// SPDX-License-Identifier: GPL-3.0-or-later
// Two days of real-time tracking, one simulated second per pass: memory stays
// flat, the date header follows the clock through two midnights, and every
// pass shows what the orbit engine computes and drives the port fully.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "platform/clock_text.h"
#include "platform/headless.h"
#include "platform/key_codes.h"
#include "support/station_model.h"
#include "shell/dispatcher.h"
#include "format/format_using.h"
#include "state/program.h"
#include "soak_support.h"

namespace ky {
namespace {

constexpr long kPasses = 48L * 3600;  // one pass per simulated second
constexpr long kFirstMinutePasses = 60;
constexpr std::uint16_t kBase = 0x378;

std::string isoDate(const ClockReading& r) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", r.year, r.month, r.day);
  return text;
}

TEST(TrackingSoak, FortyEightHoursKeepMemoryFlatAndTheDateThroughTwoMidnights) {
  MemoryWatch memory;
  Headless h;
  Program program{h.platform()};
  program.settings = soakStation();
  h.clock.set({2026, 6, 21, 10, 0, 0});

  // The way an operator gets there: the main screen (element set and orbit
  // model), then F5.
  h.host.pushKey(extendedKey(scan::F5));
  ASSERT_EQ(runScreen(program, Screen::Main), Screen::Tracking);
  ASSERT_TRUE(program.satellite.has_value());

  long passes = 0;
  long wrongWrites = 0, wrongDates = 0, wrongTimes = 0, wrongNumbers = 0, abovePasses = 0;
  std::set<std::string> datesShown;
  StationModel station;
  RunTimer timer;
  h.host.onPoll = [&] {
    ++passes;
    // This pass: ten writes to the port, the clock's date and time in the
    // header, the satellite's position as the engine gives it for that second.
    const auto& events = h.port.events();
    long writes = 0;
    for (const auto& e : events) writes += e.kind == RecordingPort::Event::Write;
    if (writes != 10) ++wrongWrites;
    station.apply(events, kBase);
    h.port.clear();  // the recording would grow; the program's own memory is measured

    const ClockReading reading = h.clock.now();
    const std::string header = h.screen.rowText(3);
    if (header.substr(25, 10) != isoDate(reading)) ++wrongDates;
    if (header.substr(52, 8) != timeText(reading)) ++wrongTimes;
    datesShown.insert(header.substr(25, 10));
    if (h.screen.rowText(21).substr(22, 13) == "Above horizon") ++abovePasses;
    if (passes % 3600 == 1) {
      const LookAngles a = computeLookAngles(computeOrbitModel(stationPosition(program.settings), program.satellite->elements), dayNumberOf(reading), 0);
      const std::string row25 = h.screen.rowText(25);
      if (row25.substr(20, 6) != formatUsing("####.#", a.azimuthDeg) ||
          row25.substr(27, 6) != formatUsing("####.#", a.elevationDeg) ||
          row25.substr(34, 7) != formatUsing("#######", a.rangeKm))
        ++wrongNumbers;
    }

    if (passes == kFirstMinutePasses) memory.takeBaseline();
    if (passes > kFirstMinutePasses && passes % 60 == 0) memory.sample();
    if (passes == kPasses) h.host.pushKey(KeyCode(1, kEsc));
    h.clock.advanceSeconds(1);
  };

  EXPECT_EQ(runScreen(program, Screen::Tracking), Screen::Main);
  const double seconds = timer.seconds();
  memory.finish();
  recordFigures("48 h of tracking", memory, seconds);

  EXPECT_EQ(passes, kPasses);
  EXPECT_EQ(wrongWrites, 0) << "passes without their ten port writes";
  EXPECT_EQ(wrongDates, 0) << "passes whose date header is not the clock's date";
  EXPECT_EQ(wrongTimes, 0) << "passes whose time is not the clock's";
  EXPECT_EQ(wrongNumbers, 0) << "hourly samples that differ from the engine";
  EXPECT_EQ(datesShown, (std::set<std::string>{"2026-06-21", "2026-06-22", "2026-06-23"}));
  if (kResidentMemoryTellsGrowth) {
    EXPECT_LE(memory.rise(), kMegabyte) << "resident memory grew after the first minute";
  }
  // The satellite rose and set in these two days, so the rotator followed it
  // and the Doppler rule pulsed both ways.
  EXPECT_GT(abovePasses, 0);
  EXPECT_LT(abovePasses, kPasses);
  EXPECT_GT(station.upPulses, 0);
  EXPECT_GT(station.downPulses, 0);
  const DayNumber last = dayNumberOf({2026, 6, 23, 9, 59, 59});
  EXPECT_EQ(program.clockNow->wholeDay, last.wholeDay);
  EXPECT_EQ(program.clockNow->dayFraction, last.dayFraction);
}

}  // namespace
}  // namespace ky
