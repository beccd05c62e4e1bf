// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/radio_device.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "hardware/hamlib_rig_calls.h"
#include "hardware/link_timing.h"
#include "hardware/rigctld_calls.h"
#include "radio/dial_rules.h"

namespace ky {
namespace {

// The operator's tunings are numbered across all radio links of the run, so
// a link opened anew (a new address) never gives a number that was followed
// already.
std::uint64_t nextTuningNumber() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// A mode a lost connection set, which no mode's name is.
const std::string kChangedUnseen = "\n";

std::string toneText(int tenthsHz) {
  char text[32];
  std::snprintf(text, sizeof text, "tone %d.%d Hz", tenthsHz / 10, tenthsHz % 10);
  return text;
}

}  // namespace

RadioVfo RadioDevice::receiveVfo() const { return calls_->namesVfo() ? RadioVfo::Main : RadioVfo::Current; }

// A transmit radio sends on the VFO it receives on; a transceiver on its
// sub VFO where the calls name it, else on the split's other VFO, which
// only "I" and "X" reach (the tone then goes to the VFO in use).
RadioVfo RadioDevice::transmitVfo() const {
  if (role_ == RadioRole::Transmitter || !calls_->namesVfo()) return receiveVfo();
  return RadioVfo::Sub;
}

bool RadioDevice::splitCalls() const { return role_ == RadioRole::Transceiver && !calls_->namesVfo(); }

LinkResult RadioDevice::open() {
  found_ = unrestored_ ? unrestored_->found : Found{};
  set_ = {};
  refusals_.clear();
  track_.clear();
  baselineHz_ = 0;
  info_ = {};
  answering_ = false;
  satelliteModeTurnedOff_ = unrestored_ && unrestored_->satelliteModeTurnedOff;
  wayBefore_ = unrestored_ ? unrestored_->way : RadioWay::Simplex;
  // What the lost connection changed counts as changed on this one, so that
  // the end puts it back even where this connection never sets it.
  if (unrestored_) {
    if (found_.receiveMode) set_.receiveMode = kChangedUnseen;
    if (found_.transmitMode) set_.transmitMode = kChangedUnseen;
    if (found_.toneTenthsHz) set_.toneTenthsHz = -1;
  }
  if (LinkResult opened = calls_->open(); !opened.isOk()) return opened;
  info_.namesVfo = calls_->namesVfo();
  if (role_ == RadioRole::Transceiver) {
    // What the radio was found in is what closing leaves it in. A radio that
    // will not say has no satellite mode; a split it will not tell is off.
    bool satelliteOn = false;
    LinkResult satellite = calls_->readFunction(receiveVfo(), RadioFunction::SatelliteMode, satelliteOn);
    if (satellite.isLost()) return satellite;
    info_.hasSatelliteMode = satellite.isOk() && !satellite.readingIgnored;
    bool on = false;
    LinkResult split = calls_->readSplit(on);
    if (split.isLost()) return split;
    if (!unrestored_) {
      found_.satelliteMode = info_.hasSatelliteMode && satelliteOn;
      found_.split = split.isOk() && !split.readingIgnored && on;
    }
  }
  answering_ = true;
  return LinkResult::ok();
}

void RadioDevice::close() {
  // A connection already lost cannot put anything back.
  bool lost = !answering_;
  if (answering_) {
    const auto putBack = [&lost](const LinkResult& result) { lost = lost || result.isLost(); };
    // The tone and the transmit mode first, while the way they were set in
    // is still on.
    if (set_.toneTenthsHz != 0) putBack(setTone(0));
    putBack(setMode(ModeOf::Transmit, ""));
    putBack(setMode(ModeOf::Receive, ""));
    const RadioVfo vfo = receiveVfo();
    const auto wasIn = [&](RadioWay way) { return info_.way == way || wayBefore_ == way; };
    if (wasIn(RadioWay::Satellite) && !found_.satelliteMode)
      putBack(calls_->setFunction(vfo, RadioFunction::SatelliteMode, false));
    if (wasIn(RadioWay::Split) && !found_.split) putBack(calls_->setSplit(false));
    if (satelliteModeTurnedOff_) putBack(calls_->setFunction(vfo, RadioFunction::SatelliteMode, true));
  }
  const RadioWay way = info_.way != RadioWay::Simplex ? info_.way : wayBefore_;
  const bool changed = way != RadioWay::Simplex || satelliteModeTurnedOff_ || !set_.receiveMode.empty() ||
                       !set_.transmitMode.empty() || set_.toneTenthsHz != 0;
  if (lost && changed) {
    unrestored_ = Unrestored{found_, satelliteModeTurnedOff_, way};
  } else {
    unrestored_.reset();
  }
  satelliteModeTurnedOff_ = false;
  info_.way = RadioWay::Simplex;
  wayBefore_ = RadioWay::Simplex;
  answering_ = false;
  calls_->close();
}

bool RadioDevice::wasRefused(const std::string& what) const {
  return std::find(refusals_.begin(), refusals_.end(), what) != refusals_.end();
}

void RadioDevice::refused(const std::string& what) {
  if (wasRefused(what)) return;
  refusals_.push_back(what);
  info_.refused += info_.refused.empty() ? what : ", " + what;
}

void RadioDevice::report(Report& dial) const {
  dial.setReceiveHz = set_.receiveHz;
  dial.setTransmitHz = set_.transmitHz;
}

void RadioDevice::keepTrack(double commandHz) {
  const auto now = std::chrono::steady_clock::now();
  if (commandHz > 0 && (track_.empty() || track_.back().second != commandHz)) track_.emplace_back(now, commandHz);
  while (track_.size() > 2 && now - track_[1].first > kDopplerTrackSpan) track_.pop_front();
}

// The commands of the span, widened by the last step on each side: the next
// one lies about that far on.
DialWindow RadioDevice::track() const {
  if (track_.empty()) return {};
  double low = track_.back().second, high = low;
  for (const auto& [at, hz] : track_) {
    low = std::min(low, hz);
    high = std::max(high, hz);
  }
  const double stepHz = track_.size() > 1 ? std::fabs(track_.back().second - track_[track_.size() - 2].second) : 0;
  return {low - stepHz, high + stepHz};
}

LinkResult RadioDevice::readDial(Report& dial, bool& otherVfo) {
  double readHz = 0;
  LinkResult read = calls_->readFrequency(receiveVfo(), readHz);
  if (!read.isOk() || read.readingIgnored) return read;
  const bool transmitter = role_ == RadioRole::Transmitter;
  const double otherHz = transmitter || info_.way == RadioWay::Simplex ? 0 : set_.transmitHz;
  switch (judgeDial(readHz, {baselineHz_, otherHz, toleranceHz_, window_, track()})) {
    case DialReading::OtherVfo:
      otherVfo = true;
      read.readingIgnored = true;
      return read;
    case DialReading::Ignored: read.readingIgnored = true; return read;
    case DialReading::Tuned:
      tuning_ = nextTuningNumber();
      baselineHz_ = readHz;
      // The track goes on from the turn: what the Doppler passed before it
      // is no longer where the dial stands.
      track_.clear();
      keepTrack(readHz);
      // The radio is there: following the turn sets nothing more.
      (transmitter ? set_.transmitHz : set_.receiveHz) = readHz;
      break;
    case DialReading::NotSet:
    case DialReading::AsSet: break;
  }
  dial.dialHz = readHz;
  dial.tuning = tuning_;
  dial.readNumber = ++readings_;
  return read;
}

// With named VFOs the satellite mode when the radio has one and takes it
// (some refuse it on some bands), else split; without, split, the radio's
// satellite mode turned off first: in it the radio would send on the VFO
// the commands reach.
LinkResult RadioDevice::enterTransmitWay() {
  const RadioVfo vfo = receiveVfo();
  if (calls_->namesVfo() && info_.hasSatelliteMode) {
    LinkResult on =
        found_.satelliteMode ? LinkResult::ok() : calls_->setFunction(vfo, RadioFunction::SatelliteMode, true);
    if (on.isLost()) return on;
    if (on.isOk()) {
      info_.way = RadioWay::Satellite;
      set_.receiveHz = 0;  // a radio may move its VFOs on entering the mode: set both afresh
      return on;
    }
  }
  if (!calls_->namesVfo() && found_.satelliteMode && !satelliteModeTurnedOff_) {
    LinkResult off = calls_->setFunction(vfo, RadioFunction::SatelliteMode, false);
    if (!off.isOk()) return off;
    satelliteModeTurnedOff_ = true;
    set_.receiveHz = 0;
  }
  LinkResult on = found_.split ? LinkResult::ok() : calls_->setSplit(true);
  if (on.isOk()) info_.way = RadioWay::Split;
  return on;
}

// `wanted` empty: the mode as found, where the link changed it. A mode
// the radio refuses is not asked again on this connection.
LinkResult RadioDevice::setMode(ModeOf which, const std::string& wanted) {
  const bool receive = which == ModeOf::Receive;
  std::string& done = receive ? set_.receiveMode : set_.transmitMode;
  if (wanted == done) return LinkResult::ok();
  std::optional<std::string>& found = receive ? found_.receiveMode : found_.transmitMode;
  const bool split = !receive && splitCalls();
  const RadioVfo vfo = receive ? receiveVfo() : transmitVfo();
  if (!found) {
    std::string mode;
    LinkResult read = split ? calls_->readSplitMode(mode) : calls_->readMode(vfo, mode);
    if (read.isLost()) return read;
    found = read.isOk() && !read.readingIgnored ? mode : std::string();
  }
  const std::string mode = wanted.empty() ? *found : wanted;
  if (!mode.empty() && !wasRefused("mode " + mode)) {
    LinkResult set = split ? calls_->setSplitMode(mode) : calls_->setMode(vfo, mode);
    if (set.isLost()) return set;
    if (!set.isOk()) refused("mode " + mode);
  }
  done = wanted;
  return LinkResult::ok();
}

// 0: the tone as found, where the link changed it. The tone goes out with
// the uplink: on the transmit VFO where the calls name it.
LinkResult RadioDevice::setTone(int wantedTenthsHz) {
  if (wantedTenthsHz == set_.toneTenthsHz) return LinkResult::ok();
  const RadioVfo vfo = transmitVfo();
  if (!found_.toneTenthsHz) {
    int tenths = 0;
    bool on = false;
    LinkResult tone = calls_->readTone(vfo, tenths);
    if (tone.isLost()) return tone;
    LinkResult function = calls_->readFunction(vfo, RadioFunction::Tone, on);
    if (function.isLost()) return function;
    found_.toneTenthsHz = tone.isOk() && !tone.readingIgnored ? tenths : 0;
    if (function.isOk() && !function.readingIgnored) found_.toneOn = on;
  }
  if (wantedTenthsHz != 0 && wasRefused(toneText(wantedTenthsHz))) {
    set_.toneTenthsHz = wantedTenthsHz;
    return LinkResult::ok();
  }
  const int tenths = wantedTenthsHz != 0 ? wantedTenthsHz : *found_.toneTenthsHz;
  const bool on = wantedTenthsHz != 0 || found_.toneOn.value_or(false);
  LinkResult set = tenths != 0 ? calls_->setTone(vfo, tenths) : LinkResult::ok();
  if (set.isLost()) return set;
  // Switched back as found; where the radio would not say, off, as a radio's
  // tone is unless an FM uplink needs it.
  const bool switchedBefore = set_.toneTenthsHz != 0;
  if (set.isOk() && (wantedTenthsHz != 0 || found_.toneOn || switchedBefore))
    set = calls_->setFunction(vfo, RadioFunction::Tone, on);
  if (set.isLost()) return set;
  if (!set.isOk() && wantedTenthsHz != 0) refused(toneText(wantedTenthsHz));
  set_.toneTenthsHz = wantedTenthsHz;
  return LinkResult::ok();
}

LinkResult RadioDevice::setReceive(double hz) { return calls_->setFrequency(receiveVfo(), hz); }

LinkResult RadioDevice::setTransmit(double hz) {
  if (splitCalls()) return calls_->setSplitFrequency(hz);
  return calls_->setFrequency(transmitVfo(), hz);
}

LinkResult RadioDevice::apply(const Command& tuning, std::optional<Report>& fresh) {
  const bool transmitter = role_ == RadioRole::Transmitter;
  toleranceHz_ = tuning.dialToleranceHz;
  window_ = transmitter ? tuning.transmitWindow : tuning.receiveWindow;
  keepTrack(transmitter ? tuning.transmitHz : tuning.receiveHz);
  Report dial;
  bool otherVfo = false;
  LinkResult read = readDial(dial, otherVfo);
  const auto finish = [&](LinkResult outcome) {
    if (outcome.isLost()) {
      answering_ = false;
      return outcome;
    }
    if (dial.readNumber != 0) {
      report(dial);
      fresh = dial;
    }
    outcome.readingIgnored = read.readingIgnored;
    return outcome;
  };
  if (read.isLost()) return finish(read);
  // A tuning of the operator's that the sender has not followed yet: the
  // radio stays where it was put.
  if (tuning_ > tuning.tuningsFollowed) return finish(read);
  // The radio answered for its other VFO: another client has chosen that
  // one, and a setting now would go there. Soon tried again.
  if (otherVfo && !calls_->namesVfo()) {
    LinkResult later = read;
    later.deferred = true;
    return finish(later);
  }

  // A frequency no radio tunes (a transmitter file's 1 Hz, a converter
  // offset above the frequency) is not sent: the dial stays where it is.
  const auto tunable = [](double hz) { return isRadioFrequency(hz) ? hz : 0.0; };
  const double receiveHz = transmitter ? 0 : tunable(tuning.receiveHz);
  // A radio that takes neither its satellite mode nor split is still tuned
  // to the downlink; the uplink is not sent, since it would reach the
  // receiver. The refusal is shown and not asked again on this connection.
  if (!transmitter && tunable(tuning.transmitHz) > 0 && info_.way == RadioWay::Simplex && !wasRefused("split")) {
    LinkResult entered = enterTransmitWay();
    if (entered.isLost()) return finish(entered);
    if (!entered.isOk()) refused("split");
  }
  const double transmitHz = transmitter || info_.way != RadioWay::Simplex ? tunable(tuning.transmitHz) : 0;
  if (!transmitter) {
    if (LinkResult set = setMode(ModeOf::Receive, tuning.receiveMode); set.isLost()) return finish(set);
  }
  if (transmitHz > 0) {
    if (LinkResult set = setMode(ModeOf::Transmit, tuning.transmitMode); set.isLost()) return finish(set);
  }
  // Without -o "F" goes to the VFO the radio has in use, which another
  // client may have chosen a moment ago: the uplink goes out again after
  // it ("I" reaches the transmit VFO whichever is in use), so the transmit
  // VFO never keeps a receive frequency more than that moment.
  if (receiveHz > 0 && receiveHz != set_.receiveHz && splitCalls() && info_.way == RadioWay::Split && transmitHz > 0) {
    LinkResult set = calls_->setFrequencyThenSplitFrequency(receiveHz, transmitHz);
    if (!set.isOk()) return finish(set);
    set_.receiveHz = baselineHz_ = receiveHz;
    set_.transmitHz = transmitHz;
  }
  if (receiveHz > 0 && receiveHz != set_.receiveHz) {
    LinkResult set = setReceive(receiveHz);
    if (!set.isOk()) return finish(set);
    set_.receiveHz = receiveHz;
    baselineHz_ = receiveHz;
  }
  if (transmitHz > 0 && transmitHz != set_.transmitHz) {
    LinkResult set = setTransmit(transmitHz);
    if (!set.isOk()) return finish(set);
    set_.transmitHz = transmitHz;
    if (transmitter) baselineHz_ = transmitHz;
  }
  if (transmitHz > 0) {
    const int tenths = tuning.ctcssToneHz > 0 ? int(std::lround(tuning.ctcssToneHz * 10)) : 0;
    if (LinkResult set = setTone(tenths); set.isLost()) return finish(set);
  }
  return finish(read);
}

LinkResult RadioDevice::poll(Report& dial) {
  bool otherVfo = false;
  LinkResult read = readDial(dial, otherVfo);
  if (read.isLost()) answering_ = false;
  report(dial);
  return read;
}

std::unique_ptr<RadioLink> openRadioLink(const HamlibAddress& address, std::string_view addressText,
                                         std::ostream& diag, LinkTiming timing, RadioRole role) {
  std::unique_ptr<RadioCalls> calls;
  if (address.kind == HamlibAddress::Kind::Daemon)
    calls = std::make_unique<RigctldCalls>(address);
  else
    calls = std::make_unique<HamlibRigCalls>(address);
  const char* what = role == RadioRole::Transmitter ? "transmit radio" : "radio";
  return std::make_unique<RadioLink>(linkLabel(what, addressText), RadioDevice(std::move(calls), role), timing,
                                     diag);
}

}  // namespace ky
