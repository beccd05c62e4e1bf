// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/hamlib_radio.h"

#include <hamlib/rig.h>

#include <atomic>
#include <cerrno>

#include "hardware/hamlib_call.h"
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

// A call's result; errno is cleared before it so a stale one names nothing.
template <class Call>
LinkResult called(Call&& call) {
  errno = 0;
  const int code = call();
  return hamlibResult(code, errno);
}

}  // namespace

bool HamlibRadioDevice::targetsVfo() const { return !handle_.isDaemon() || handle_.daemonNamesVfo(); }

LinkResult HamlibRadioDevice::open() {
  set_ = {};
  baselineHz_ = 0;
  info_ = {};
  answering_ = false;
  if (LinkResult opened = handle_.open(); !opened.isOk()) return opened;
  const auto hamlib = lockHamlib();
  RIG* rig = handle_.get();
  // Hamlib answers a reading from what it set last for half a second: the
  // dial must be read from the radio itself, or a turn is overwritten.
  rig_set_cache_timeout_ms(rig, HAMLIB_CACHE_ALL, 0);
  info_.hasSatelliteMode = rig_has_set_func(rig, RIG_FUNC_SATMODE) != 0;
  // What the radio was found in is what closing leaves it in; a question
  // it cannot answer counts as off.
  int satelliteMode = 0;
  foundSatelliteMode_ = info_.hasSatelliteMode && rig_has_get_func(rig, RIG_FUNC_SATMODE) &&
                        rig_get_func(rig, RIG_VFO_CURR, RIG_FUNC_SATMODE, &satelliteMode) == RIG_OK &&
                        satelliteMode != 0;
  split_t split = RIG_SPLIT_OFF;
  vfo_t transmitVfo = RIG_VFO_CURR;
  foundSplit_ = rig_get_split_vfo(rig, RIG_VFO_CURR, &split, &transmitVfo) == RIG_OK && split == RIG_SPLIT_ON;
  answering_ = true;
  return LinkResult::ok();
}

void HamlibRadioDevice::close() {
  if (handle_.get() != nullptr && answering_) {
    const auto hamlib = lockHamlib();
    RIG* rig = handle_.get();
    if (info_.way == RadioWay::Satellite && !foundSatelliteMode_)
      rig_set_func(rig, RIG_VFO_CURR, RIG_FUNC_SATMODE, 0);
    if (info_.way == RadioWay::Split && !foundSplit_) rig_set_split_vfo(rig, RIG_VFO_CURR, RIG_SPLIT_OFF, RIG_VFO_CURR);
  }
  info_.way = RadioWay::Simplex;
  handle_.close();
}

LinkResult HamlibRadioDevice::readDial(Report& dial, double toleranceHz) {
  freq_t readHz = 0;
  const vfo_t vfo = info_.way == RadioWay::Satellite && targetsVfo() ? RIG_VFO_MAIN : RIG_VFO_CURR;
  errno = 0;
  const int code = rig_get_freq(handle_.get(), vfo, &readHz);
  LinkResult read = hamlibReading(code, errno);
  if (!read.isOk() || read.readingIgnored) return read;
  switch (judgeDial(readHz, baselineHz_, set_.transmitHz, toleranceHz)) {
    case DialReading::Ignored: read.readingIgnored = true; return read;
    case DialReading::Tuned:
      tuning_ = nextTuningNumber();
      baselineHz_ = readHz;
      break;
    case DialReading::AsSet: break;
  }
  dial.dialHz = readHz;
  dial.tuning = tuning_;
  dial.readNumber = ++readings_;
  return read;
}

// The satellite mode when the radio has one and takes it; split otherwise
// (also when it refuses the mode: some refuse it on some bands).
LinkResult HamlibRadioDevice::enterTransmitWay() {
  RIG* rig = handle_.get();
  if (info_.hasSatelliteMode) {
    LinkResult on = foundSatelliteMode_
                              ? LinkResult::ok()
                              : called([&] { return rig_set_func(rig, RIG_VFO_CURR, RIG_FUNC_SATMODE, 1); });
    if (on.kind == LinkResult::Kind::Lost) return on;
    if (on.isOk()) {
      info_.way = RadioWay::Satellite;
      set_.receiveHz = 0;  // a radio may move its VFOs on entering the mode: set both afresh
      return on;
    }
  }
  LinkResult on = called([&] { return rig_set_split_vfo(rig, RIG_VFO_CURR, RIG_SPLIT_ON, RIG_VFO_TX); });
  if (on.isOk()) info_.way = RadioWay::Split;
  return on;
}

LinkResult HamlibRadioDevice::setReceive(double hz) {
  const vfo_t vfo = info_.way == RadioWay::Satellite && targetsVfo() ? RIG_VFO_MAIN : RIG_VFO_CURR;
  return called([&] { return rig_set_freq(handle_.get(), vfo, hz); });
}

LinkResult HamlibRadioDevice::setTransmit(double hz) {
  RIG* rig = handle_.get();
  if (info_.way == RadioWay::Split)
    // Named as the transmit VFO: with the current one, Hamlib's split
    // handling of some models (its dummy among them) tunes the receive VFO.
    return called([&] { return rig_set_split_freq(rig, RIG_VFO_TX, hz); });
  if (targetsVfo()) return called([&] { return rig_set_freq(rig, RIG_VFO_SUB, hz); });
  // A daemon whose commands do not name the VFO: the sub VFO is chosen for
  // the moment, and the main one again at once (the dial is read there).
  LinkResult result = called([&] { return rig_set_vfo(rig, RIG_VFO_SUB); });
  if (result.isOk()) result = called([&] { return rig_set_freq(rig, RIG_VFO_CURR, hz); });
  const LinkResult back = called([&] { return rig_set_vfo(rig, RIG_VFO_MAIN); });
  return result.isOk() ? back : result;
}

LinkResult HamlibRadioDevice::apply(const Command& tuning, std::optional<Report>& fresh) {
  const auto hamlib = lockHamlib();
  toleranceHz_ = tuning.dialToleranceHz;
  Report dial;
  LinkResult result = readDial(dial, toleranceHz_);
  const auto finish = [&](LinkResult outcome) {
    if (outcome.kind == LinkResult::Kind::Lost) {
      answering_ = false;
      return outcome;
    }
    if (dial.readNumber != 0) {
      dial.setReceiveHz = set_.receiveHz;
      dial.setTransmitHz = set_.transmitHz;
      fresh = dial;
    }
    outcome.readingIgnored = result.readingIgnored;
    return outcome;
  };
  if (result.kind == LinkResult::Kind::Lost) return finish(result);
  // A tuning of the operator's that the sender has not followed yet: the
  // radio stays where it was put.
  if (tuning_ > tuning.tuningsFollowed) return finish(result);

  if (tuning.transmitHz > 0 && info_.way == RadioWay::Simplex) {
    const LinkResult entered = enterTransmitWay();
    if (!entered.isOk()) return finish(entered);
  }
  if (tuning.receiveHz > 0 && tuning.receiveHz != set_.receiveHz) {
    const LinkResult set = setReceive(tuning.receiveHz);
    if (!set.isOk()) return finish(set);
    set_.receiveHz = tuning.receiveHz;
    baselineHz_ = tuning.receiveHz;
  }
  if (tuning.transmitHz > 0 && tuning.transmitHz != set_.transmitHz) {
    const LinkResult set = setTransmit(tuning.transmitHz);
    if (!set.isOk()) return finish(set);
    set_.transmitHz = tuning.transmitHz;
  }
  return finish(result);
}

LinkResult HamlibRadioDevice::poll(Report& dial) {
  const auto hamlib = lockHamlib();
  LinkResult read = readDial(dial, toleranceHz_);
  if (read.kind == LinkResult::Kind::Lost) answering_ = false;
  dial.setReceiveHz = set_.receiveHz;
  dial.setTransmitHz = set_.transmitHz;
  return read;
}

std::unique_ptr<RadioLink> openRadioLink(const HamlibAddress& address, std::string_view addressText,
                                         std::ostream& diag, LinkTiming timing) {
  return std::make_unique<RadioLink>(linkLabel("radio", addressText), HamlibRadioDevice(address), timing,
                                     diag);
}

}  // namespace ky
