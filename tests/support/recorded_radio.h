// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A radio link to rigctld with Hamlib's dummy radio through a recording
// proxy (loopback_peers.h); a fast Doppler shift posted to it as tracking
// posts it, and the pace at which the settings reached the radio, from the
// proxy's log.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hardware/link_values.h"
#include "hardware/radio_device.h"
#include "support/hamlib_daemon.h"
#include "support/loopback_peers.h"

namespace ky {

// rigctld (with -o when `namesVfo`) with Hamlib's dummy radio on a free
// loopback port, a recording proxy in front of it, and a radio link to the
// proxy.
struct RecordedRadio {
  HamlibDaemon rigctld;
  std::shared_ptr<CommandLog> log = std::make_shared<CommandLog>();
  LoopbackServer proxy{recordingProxy(rigctld.port(), log)};
  std::ostringstream diag;
  std::unique_ptr<RadioLink> link;

  RecordedRadio(bool namesVfo, LinkTiming timing, RadioRole role = RadioRole::Transceiver)
      : rigctld("rigctld", namesVfo ? std::vector<std::string>{"-o"} : std::vector<std::string>{}),
        link(openRadioLink(*parseHamlibAddress(proxy.address()), proxy.address(), diag, timing, role)) {}

  // The lines the link sent so far.
  std::vector<std::string> lines() const {
    std::vector<std::string> texts;
    for (const CommandLog::Line& line : log->lines()) texts.push_back(line.text);
    return texts;
  }
};

inline RadioTuning startingCommand() {
  RadioTuning t;
  t.receiveHz = 435300000;
  t.transmitHz = 145900000;
  return t;
}

// The frequencies a fast Doppler shift gives, as tracking posts them: each
// moved only once it has moved by the 10 Hz step.
struct FastShift {
  double receiveRateHzS = 170;   // the top of a high pass at 435 MHz
  double transmitRateHzS = -57;  // its uplink at 145.9 MHz
  RadioTuning command = startingCommand();
  std::optional<CommandLog::Clock::time_point> began;  // of its first post

  // The receive and transmit rates of one Doppler rate at the downlink
  // (the uplink's in proportion, the other way).
  static FastShift ofRate(double receiveRateHzS) {
    FastShift shift;
    shift.receiveRateHzS = receiveRateHzS;
    shift.transmitRateHzS = -receiveRateHzS * 145.9 / 435.3;
    return shift;
  }

  const RadioTuning& at(double seconds) {
    const auto follow = [](double& commandHz, double newHz) {
      if (std::fabs(newHz - commandHz) >= 10) commandHz = newHz;
    };
    follow(command.receiveHz, std::round(435300000 + receiveRateHzS * seconds));
    follow(command.transmitHz, std::round(145900000 + transmitRateHzS * seconds));
    return command;
  }
};

// The settings of one VFO in a log: how many a second over [from, to], and
// the largest step between two.
struct VfoPace {
  double perSecond = 0;
  double largestStepHz = 0;
};
inline VfoPace paceOf(const std::vector<CommandLog::Line>& lines, const std::string& prefix,
                      CommandLog::Clock::time_point from, CommandLog::Clock::time_point to) {
  VfoPace pace;
  int settings = 0;
  double lastHz = 0;
  for (const CommandLog::Line& line : lines) {
    if (line.text.rfind(prefix, 0) != 0) continue;
    const double hz = std::stod(line.text.substr(prefix.size()));
    if (line.at >= from && line.at <= to) {
      ++settings;
      if (lastHz > 0) pace.largestStepHz = std::max(pace.largestStepHz, std::fabs(hz - lastHz));
    }
    lastHz = hz;
  }
  pace.perSecond = settings / std::chrono::duration<double>(to - from).count();
  return pace;
}

// Posts `shift` to the link every `period` for `length`, as the tracking
// loop does, its time counted from its first post; returns when this began.
inline CommandLog::Clock::time_point driveShift(RadioLink& link, FastShift& shift, std::chrono::milliseconds length,
                                                std::chrono::milliseconds period) {
  const auto start = CommandLog::Clock::now();
  if (!shift.began) shift.began = start;
  for (auto next = start; next - start < length; next += period) {
    link.post(shift.at(std::chrono::duration<double>(CommandLog::Clock::now() - *shift.began).count()));
    std::this_thread::sleep_until(next + period);
  }
  return start;
}

}  // namespace ky
