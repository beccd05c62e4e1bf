// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tracking the fixture satellite with the equipment on Hamlib links, on the
// headless platform: the clock fake, moved by hand or following real time
// from a chosen moment.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "calendar/unix_seconds.h"
#include "hardware/link_timing.h"
#include "orbit/instant_look_angles.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "platform/headless.h"
#include "radio/doppler.h"
#include "shell/page_parts.h"
#include "state/program.h"
#include "station/frequency_plan.h"
#include "station/settings_file.h"
#include "support/hamlib_daemon.h"
#include "support/real_time_tracking.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"
#include "text/main_panels.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"

namespace ky {

// The radio's dials for a downlink and an uplink at a range rate.
inline LinkDoppler dialsFor(double downlinkMHz, double uplinkMHz, double rangeRateKmS) {
  FrequencyPlan plan;
  plan.downlinkMHz = downlinkMHz;
  plan.uplinkMHz = uplinkMHz;
  return linkDoppler(plan, rangeRateKmS);
}

// A station under a pass of the fixture satellite, the equipment enabled,
// its rotator, radio and transmit radio at the addresses given.
struct LinkedTracker {
  Headless h;
  Program program{h.platform()};

  LinkedTracker(const std::string& rotatorAddress, const std::string& radioAddress,
                const std::string& transmitRadioAddress = "") {
    program.settings = trackingStation();
    StationSettings& s = program.settings;
    s.downlinkMHz = 435.3;
    s.uplinkMHz = 145.9;
    s.elevationMinDeg = 5;
    s.meterSpanKHz = 20;
    s.rotatorEnabled = 1;
    s.restAzimuthDeg = 30;
    s.restElevationDeg = 10;
    s.rotatorAddress = rotatorAddress;
    s.radioAddress = radioAddress;
    s.transmitRadioAddress = transmitRadioAddress;
    // A controller counting -180..180, inside the dummy's own -180..450.
    s.azimuthMinDeg = -180;
    s.azimuthMaxDeg = 180;
    program.satellite = loadSatellite(s);
    EXPECT_TRUE(program.satellite.has_value());
    configureEquipment(program);
    // The dummy rotator starts at north and turns 6 degrees a second. A few
    // minutes before a pass the rotator waits for it at its AOS azimuth, in
    // the north-west, which the controller reaches west of north: the wait
    // is short. The elevation command stays at the lower limit, which the
    // dummy reaches from 0 as well.
    h.clock.set(momentBeforeAPass());
    drawPanels(h.screen);
    drawTrackingScreen(trackingParts(program));
  }

  LookAngles anglesAt(const ClockReading& r) const {
    return computeLookAngles(computeOrbitModel(stationPosition(program.settings), program.satellite->elements), dayNumberOf(r), 0);
  }
  LookAngles anglesAt(UtcInstant instant) const {
    return program.satellite->ephemeris.at(instant).angles;
  }

  // Three minutes before the first pass after 10:00, the satellite coming
  // closer fast (a Doppler shift to correct).
  ClockReading momentBeforeAPass() const {
    for (int minute = 10 * 60; minute < 24 * 60; ++minute) {
      const ClockReading r{2026, 6, 21, minute / 60, minute % 60, 0};
      if (anglesAt(r).elevationDeg > 0) {
        const ClockReading before{2026, 6, 21, (minute - 3) / 60, (minute - 3) % 60, 0};
        EXPECT_GT(std::fabs(anglesAt(before).rangeRateKmS), 2);
        return before;
      }
    }
    ADD_FAILURE() << "no such moment that day";
    return {};
  }

  // The top of the day's highest pass, to the second.
  ClockReading topOfAHighPass() const {
    ClockReading best{};
    float highest = -90;
    for (long second = 10 * 3600; second < 24 * 3600; ++second) {
      const ClockReading r{2026, 6, 21, int(second / 3600), int(second / 60 % 60), int(second % 60)};
      const float elevationDeg = anglesAt(r).elevationDeg;
      if (elevationDeg > highest) {
        highest = elevationDeg;
        best = r;
      }
    }
    return best;
  }

  // How fast the downlink's Doppler shift moves around `r`, in Hz a second,
  // over ten seconds (the classic model's position jumps a little where its
  // Kepler loop takes a pass less; a rate from one second could be that).
  double dopplerRateHzS(const ClockReading& r) {
    const UtcInstant at = instantOf(r);
    const double changeKmS = anglesAt(plusMillis(at, 5000)).rangeRateKmS - anglesAt(plusMillis(at, -5000)).rangeRateKmS;
    return std::fabs(changeKmS) / 10 / kLightSpeedKmS * double(program.settings.downlinkMHz) * 1e6;
  }

  // Tracking passes, a few milliseconds of real time apart, until `done`.
  bool trackUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
    return eventually([&] {
      EXPECT_FALSE(runTrackingPass(trackingParts(program)).has_value());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return done();
    }, limit);
  }

  // From now on the clock runs in real time from `start`, and passes come
  // at the program's own pace.
  void startRealTime(const ClockReading& start) { time_.start(h.clock, start); }
  void syncClock() { time_.sync(h.clock); }
  bool trackInRealTime(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return ky::trackInRealTime(program, h.clock, time_, done, limit);
  }
  UtcInstant now() { return instantOf(h.clock.now()); }

  std::string text(int row, int column, std::size_t length) const { return textAt(h.screen, row, column, length); }

  // The end as F7 makes it: the settings written, the links closed.
  std::string leave() {
    const std::string failure = writeSettings(program.settings).text();
    program.equipment.finish(kLinkExitWait);
    return failure;
  }

 private:
  RealTimeClock time_;
};

}  // namespace ky
