// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/hamlib_rig_calls.h"

#include <hamlib/rig.h>

#include <cerrno>

#include "hardware/hamlib_call.h"

namespace ky {
namespace {

// Carries radio calls to a directly opened Hamlib model, translating VFO, function and mode values
// on the way and turning Hamlib's return codes into LinkResults. Setters run through called() and
// getters through read(), and both hold Hamlib's lock for that one call. open() has to succeed
// first, as the rest pass the handle's rig straight to Hamlib. A getter writes its output argument
// even when the call fails, except readFunction() when the model lacks the function, so the result
// must be checked before the value is used.
vfo_t hamlibVfo(RadioVfo vfo) {
  switch (vfo) {
    case RadioVfo::Main: return RIG_VFO_MAIN;
    case RadioVfo::Sub: return RIG_VFO_SUB;
    case RadioVfo::Current: break;
  }
  return RIG_VFO_CURR;
}

// Two-way choice: whatever is not SatelliteMode becomes the tone function, so a new RadioFunction
// value needs its own case here.
setting_t hamlibFunction(RadioFunction function) {
  return function == RadioFunction::SatelliteMode ? RIG_FUNC_SATMODE : RIG_FUNC_TONE;
}

// A call's result; errno is cleared before it so a stale one names nothing.
template <class Call>
LinkResult called(Call&& call) {
  const auto hamlib = lockHamlib();
  errno = 0;
  const int code = call();
  return hamlibResult(code, errno);
}

// Same steps as called(), but hamlibReading() judges the code: its result can also carry
// readingIgnored, which a caller checks besides isOk().
template <class Call>
LinkResult read(Call&& call) {
  const auto hamlib = lockHamlib();
  errno = 0;
  const int code = call();
  return hamlibReading(code, errno);
}

// Hamlib reports errors as negated RIG_E values, hence the minus sign; the result then looks like
// one from a real call.
LinkResult unavailable() { return hamlibResult(-RIG_ENAVAIL); }

std::string modeName(rmode_t mode) {
  // A std::string cannot be built from a null pointer, so a missing name becomes empty text.
  const char* name = rig_strrmode(mode);
  return name ? name : "";
}

}  // namespace

LinkResult HamlibRigCalls::open() {
  if (LinkResult opened = handle_.open(); !opened.isOk()) return opened;
  const auto hamlib = lockHamlib();
  RIG* rig = handle_.get();
  // Hamlib answers a reading from what it set last for half a second: the
  // dial must be read from the radio itself, or a turn is overwritten.
  rig_set_cache_timeout_ms(rig, HAMLIB_CACHE_ALL, 0);
  // Only the frequency bit counts: a backend that can target a VFO for the mode but not for the
  // frequency gives false.
  namesVfo_ = (rig->caps->targetable_vfo & RIG_TARGETABLE_FREQ) != 0;
  return LinkResult::ok();
}

LinkResult HamlibRigCalls::readFrequency(RadioVfo vfo, double& hz) {
  freq_t readHz = 0;
  LinkResult result = read([&] { return rig_get_freq(handle_.get(), hamlibVfo(vfo), &readHz); });
  hz = readHz;
  return result;
}

LinkResult HamlibRigCalls::setFrequency(RadioVfo vfo, double hz) {
  return called([&] { return rig_set_freq(handle_.get(), hamlibVfo(vfo), hz); });
}

LinkResult HamlibRigCalls::readSplit(bool& on) {
  split_t split = RIG_SPLIT_OFF;
  // Hamlib wants a place for the transmit VFO too; it is not passed on.
  vfo_t transmitVfo = RIG_VFO_CURR;
  LinkResult result = read([&] { return rig_get_split_vfo(handle_.get(), RIG_VFO_CURR, &split, &transmitVfo); });
  on = split == RIG_SPLIT_ON;
  return result;
}

LinkResult HamlibRigCalls::setSplit(bool on) {
  return called([&] {
    return rig_set_split_vfo(handle_.get(), RIG_VFO_CURR, on ? RIG_SPLIT_ON : RIG_SPLIT_OFF,
                             on ? RIG_VFO_TX : RIG_VFO_CURR);
  });
}

// Named as the transmit VFO: with the current one, Hamlib's split handling
// of some models (its dummy among them) tunes the receive VFO.
LinkResult HamlibRigCalls::setSplitFrequency(double hz) {
  return called([&] { return rig_set_split_freq(handle_.get(), RIG_VFO_TX, hz); });
}

LinkResult HamlibRigCalls::readSplitMode(std::string& mode) {
  rmode_t found = RIG_MODE_NONE;
  pbwidth_t width = 0;
  LinkResult result = read([&] { return rig_get_split_mode(handle_.get(), RIG_VFO_TX, &found, &width); });
  mode = modeName(found);
  return result;
}

LinkResult HamlibRigCalls::setSplitMode(const std::string& mode) {
  const rmode_t wanted = rig_parse_mode(mode.c_str());
  // Text Hamlib does not know as a mode is refused here, before the lock is taken or the radio is
  // reached.
  if (wanted == RIG_MODE_NONE) return hamlibResult(-RIG_EINVAL);
  // NOCHANGE keeps the filter width the radio has; a width of 0 would ask for the mode's normal
  // one.
  return called([&] { return rig_set_split_mode(handle_.get(), RIG_VFO_TX, wanted, RIG_PASSBAND_NOCHANGE); });
}

LinkResult HamlibRigCalls::readMode(RadioVfo vfo, std::string& mode) {
  rmode_t found = RIG_MODE_NONE;
  pbwidth_t width = 0;
  LinkResult result = read([&] { return rig_get_mode(handle_.get(), hamlibVfo(vfo), &found, &width); });
  mode = modeName(found);
  return result;
}

LinkResult HamlibRigCalls::setMode(RadioVfo vfo, const std::string& mode) {
  const rmode_t wanted = rig_parse_mode(mode.c_str());
  if (wanted == RIG_MODE_NONE) return hamlibResult(-RIG_EINVAL);
  return called([&] { return rig_set_mode(handle_.get(), hamlibVfo(vfo), wanted, RIG_PASSBAND_NOCHANGE); });
}

LinkResult HamlibRigCalls::readFunction(RadioVfo vfo, RadioFunction function, bool& on) {
  const setting_t func = hamlibFunction(function);
  {
    // The block ends the lock's life after the capability check, because read() takes the lock
    // itself.
    const auto hamlib = lockHamlib();
    if (rig_has_get_func(handle_.get(), func) == 0) return unavailable();
  }
  int value = 0;
  LinkResult result = read([&] { return rig_get_func(handle_.get(), hamlibVfo(vfo), func, &value); });
  on = value != 0;
  return result;
}

LinkResult HamlibRigCalls::setFunction(RadioVfo vfo, RadioFunction function, bool on) {
  const setting_t func = hamlibFunction(function);
  {
    const auto hamlib = lockHamlib();
    if (rig_has_set_func(handle_.get(), func) == 0) return unavailable();
  }
  return called([&] { return rig_set_func(handle_.get(), hamlibVfo(vfo), func, on ? 1 : 0); });
}

LinkResult HamlibRigCalls::readTone(RadioVfo vfo, int& tenthsHz) {
  tone_t tone = 0;
  LinkResult result = read([&] { return rig_get_ctcss_tone(handle_.get(), hamlibVfo(vfo), &tone); });
  tenthsHz = int(tone);
  return result;
}

LinkResult HamlibRigCalls::setTone(RadioVfo vfo, int tenthsHz) {
  // Hamlib counts CTCSS tones in tenths of a hertz, so 88.5 Hz is passed as 885.
  return called([&] { return rig_set_ctcss_tone(handle_.get(), hamlibVfo(vfo), tone_t(tenthsHz)); });
}

}  // namespace ky
