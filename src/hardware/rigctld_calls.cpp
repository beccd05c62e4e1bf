// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/rigctld_calls.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "hardware/daemon_probe.h"
#include "hardware/link_timing.h"

namespace ky {
namespace {

// Anything but Main and Sub falls through to "currVFO". line() asks for a token only when the
// daemon names VFOs.
const char* vfoToken(RadioVfo vfo) {
  switch (vfo) {
    case RadioVfo::Main: return "Main";
    case RadioVfo::Sub: return "Sub";
    case RadioVfo::Current: break;
  }
  return "currVFO";
}

const char* functionToken(RadioFunction function) {
  return function == RadioFunction::SatelliteMode ? "SATMODE" : "TONE";
}

// Whole hertz, as the dials are computed.
std::string hertz(double hz) { return std::to_string(std::llround(hz)); }

// A value the reply gave that does not read: a reading left out, as
// Hamlib's protocol error is.
LinkResult unreadable() {
  LinkResult ignored;
  ignored.readingIgnored = true;
  return ignored;
}

// Hamlib's mode names are one short word ("USB", "PKTUSB", "C4FM"): a reply
// that is none is no mode, and is never sent back at the end.
bool isModeName(const std::string& text) {
  constexpr std::size_t kLongestMode = 16;
  if (text.empty() || text.size() > kLongestMode) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// CTCSS tones lie below 300 Hz (tenths: 3000); 0 is none.
constexpr double kHighestToneTenthsHz = 3000;

// The answer when line() builds nothing: the setting or question is refused before a byte is sent,
// and the session stays up.
LinkResult notNameable() { return LinkResult::refused(Failure{"no VFO can be named without rigctld -o", {}, 0}); }

}  // namespace

// from_chars takes neither leading spaces nor a plus sign, so both are stepped over first: " +670"
// reads as 670.
bool readNumberLine(const std::string& line, double& value) {
  const char* begin = line.data();
  const char* end = begin + line.size();
  while (begin < end && *begin == ' ') ++begin;
  if (begin < end && *begin == '+') ++begin;
  const auto [at, error] = std::from_chars(begin, end, value);
  // The whole rest of the line must be the number, so "670 Hz" is none. The value may already be
  // written when this is false, so callers must go by the result. "nan" and "inf" do read as
  // numbers; a caller that needs a range checks it itself.
  return error == std::errc() && at == end && begin < end;
}

// Any earlier session is closed first, so opening again starts from a new connection. When the
// probe fails, its result is returned as it is and the session stays closed.
LinkResult RigctldCalls::open() {
  session_.close();
  DaemonProbe probe("rigctld", "\\chk_vfo");
  LinkResult reached = probe.reach(address_, lookup_, watch_, kDaemonReplyLimit);
  if (!reached.isOk()) return reached;
  // This must be known before the first command: line() and receiveVfo() both build on it. It is
  // read from the probe's reply before the probe gives up its connection.
  namesVfo_ = daemonNamesVfo(probe.reply());
  session_ = RigctldSession(probe.release(), watch_, kHamlibReplyTimeout);
  return LinkResult::ok();
}

std::optional<std::string> RigctldCalls::line(char command, RadioVfo vfo, const std::string& arguments) const {
  std::string text(1, command);
  if (namesVfo_) {
    text += ' ';
    text += vfoToken(vfo);
  } else if (vfo != RadioVfo::Current) {
    // Sent without its name, the command would act on the VFO in use instead of the one asked for.
    return std::nullopt;
  }
  if (!arguments.empty()) text += ' ' + arguments;
  return text;
}

LinkResult RigctldCalls::set(char command, RadioVfo vfo, const std::string& arguments) {
  const std::optional<std::string> text = line(command, vfo, arguments);
  return text ? session_.set(*text) : notNameable();
}

// On ok, values holds exactly the number of lines asked for, so callers may use values[0], but
// only after checking the result.
LinkResult RigctldCalls::ask(char command, RadioVfo vfo, const std::string& arguments, std::size_t lines,
                             std::vector<std::string>& values) {
  const std::optional<std::string> text = line(command, vfo, arguments);
  return text ? session_.ask(*text, lines, values) : notNameable();
}

LinkResult RigctldCalls::readFrequency(RadioVfo vfo, double& hz) {
  std::vector<std::string> values;
  LinkResult read = ask('f', vfo, "", 1, values);
  // A "nan" passes here as a number; judgeDial() is what turns such a reading into Ignored.
  if (read.isOk() && !readNumberLine(values[0], hz)) return unreadable();
  return read;
}

LinkResult RigctldCalls::setFrequency(RadioVfo vfo, double hz) { return set('F', vfo, hertz(hz)); }

LinkResult RigctldCalls::readSplit(bool& on) {
  std::vector<std::string> values;
  // Split is answered in two lines, and both are asked for so that the whole reply is read. Only
  // the first, the on or off state, is used.
  LinkResult read = ask('s', receiveVfo(), "", 2, values);
  double value = 0;
  if (read.isOk() && !readNumberLine(values[0], value)) return unreadable();
  // A refused or lost read also comes here, with value still 0, and writes false: the result tells
  // whether the answer means anything.
  on = value == 1;
  return read;
}

// With -o split receives on Main and sends on Sub, each named; without, it
// receives on the VFO in use and sends on the radio's other one.
LinkResult RigctldCalls::setSplit(bool on) {
  if (namesVfo_) return session_.set(on ? "S Main 1 Sub" : "S Main 0 Main");
  return session_.set(on ? "S 1 TX" : "S 0 currVFO");
}

// Without -o receiveVfo() is Current, which line() leaves out rather than refuses: "I Main
// 145900000" with -o, "I 145900000" without.
LinkResult RigctldCalls::setSplitFrequency(double hz) { return set('I', receiveVfo(), hertz(hz)); }

LinkResult RigctldCalls::setFrequencyThenSplitFrequency(double receiveHz, double transmitHz) {
  const std::optional<std::string> receive = line('F', RadioVfo::Current, hertz(receiveHz));
  const std::optional<std::string> transmit = line('I', receiveVfo(), hertz(transmitHz));
  // Both lines are built before either is sent, so a pair that cannot be named in full changes
  // nothing on the radio.
  if (!receive || !transmit) return notNameable();
  return session_.setBoth(*receive, *transmit);
}

LinkResult RigctldCalls::readSplitMode(std::string& mode) {
  std::vector<std::string> values;
  LinkResult read = ask('x', receiveVfo(), "", 2, values);
  if (read.isOk() && !isModeName(values[0])) return unreadable();
  // The caller's mode is replaced only by a name that passed isModeName(); after a refusal or an
  // unreadable reply it keeps what it held.
  if (read.isOk()) mode = values[0];
  return read;
}

// -1: the passband as it is.
LinkResult RigctldCalls::setSplitMode(const std::string& mode) { return set('X', receiveVfo(), mode + " -1"); }

LinkResult RigctldCalls::readMode(RadioVfo vfo, std::string& mode) {
  std::vector<std::string> values;
  // The reply has two lines, the mode and then its passband; the passband is read but not kept.
  LinkResult read = ask('m', vfo, "", 2, values);
  if (read.isOk() && !isModeName(values[0])) return unreadable();
  if (read.isOk()) mode = values[0];
  return read;
}

// As in setSplitMode(), -1 leaves the passband alone: "M Main USB -1" with -o.
LinkResult RigctldCalls::setMode(RadioVfo vfo, const std::string& mode) { return set('M', vfo, mode + " -1"); }

LinkResult RigctldCalls::readFunction(RadioVfo vfo, RadioFunction function, bool& on) {
  std::vector<std::string> values;
  LinkResult read = ask('u', vfo, functionToken(function), 1, values);
  double value = 0;
  if (read.isOk() && !readNumberLine(values[0], value)) return unreadable();
  // Any number but 0 counts as on, where readSplit() takes only 1.
  on = value != 0;
  return read;
}

LinkResult RigctldCalls::setFunction(RadioVfo vfo, RadioFunction function, bool on) {
  // The function's name goes before its state, after the VFO if one is named: "U Main TONE 1" with
  // -o, "U TONE 1" without.
  return set('U', vfo, std::string(functionToken(function)) + (on ? " 1" : " 0"));
}

LinkResult RigctldCalls::readTone(RadioVfo vfo, int& tenthsHz) {
  std::vector<std::string> values;
  LinkResult read = ask('c', vfo, "", 1, values);
  double value = 0;
  // The range is written as a negated test so that a NaN, which fails every comparison, is turned
  // away too and never reaches lround.
  if (read.isOk() && (!readNumberLine(values[0], value) || !(value >= 0 && value <= kHighestToneTenthsHz)))
    return unreadable();
  // After a refused or lost read this writes 0, the value for no tone, so the result must be
  // checked before the tone is used.
  tenthsHz = int(std::lround(value));
  return read;
}

LinkResult RigctldCalls::setTone(RadioVfo vfo, int tenthsHz) { return set('C', vfo, std::to_string(tenthsHz)); }

}  // namespace ky
