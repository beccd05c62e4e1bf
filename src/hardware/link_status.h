// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <utility>

#include "result/result.h"

namespace ky {

// The state of a rotator or radio link as the operator sees it. A link is
// Connected only once the far end has given a valid reply to a real command
// (a reading or a setting), and only while its last reading and its last
// setting both went through; a read or a set that fails shows as Refused.
struct LinkStatus {
  enum class Phase { Unused, Connecting, Connected, Refused, Off };
  Phase phase = Phase::Unused;
  std::string reason;  // Refused and Off: what went wrong, in plain words
  // Readings that could not be meant (not a number, out of the device's
  // range) and were left out, since the link started.
  unsigned long ignoredReadings = 0;

  friend bool operator==(const LinkStatus&, const LinkStatus&) = default;
};

// "connected", "connecting", "error: invalid parameter" (the link is up but
// the far end refused the last read or set), "off: connection refused";
// empty when no link is in use. Ignored readings follow: "connected, 3
// readings ignored".
std::string linkStatusText(const LinkStatus& status);

// The state alone, without the count of ignored readings (a change of the
// count is no change of state).
std::string linkPhaseText(const LinkStatus& status);

// What one Hamlib call came to: ok, a refusal that leaves the link up, or a
// fault that takes it down (it is opened again a few seconds later).
// `failure` says why for the last two: the far end's or Hamlib's words
// ("invalid parameter", "no reply"), or the system's errno (a connection
// refused). `readingIgnored`: the call read a value that could not be
// meant, which was left out (the call's own kind says how the rest of it
// went).
struct LinkResult {
  enum class Kind { Ok, Refused, Lost };
  Kind kind = Kind::Ok;
  Failure failure;
  bool readingIgnored = false;
  // Nothing was set this time, for a cause that soon passes (the radio read
  // another VFO than its own): the command waits and is sent again at the
  // link's pace.
  bool deferred = false;

  static LinkResult ok() { return {}; }
  static LinkResult lost(Failure why) { return {Kind::Lost, std::move(why), false, false}; }
  static LinkResult refused(Failure why) { return {Kind::Refused, std::move(why), false, false}; }
  // Lost, in the far end's or the program's words, or for the system's errno.
  static LinkResult lost(std::string what) { return lost(Failure{std::move(what), {}, 0}); }
  static LinkResult lostWithErrno(int errorNumber) { return lost(Failure{{}, {}, errorNumber}); }
  bool isOk() const { return kind == Kind::Ok; }
  bool isLost() const { return kind == Kind::Lost; }
  // The failure in plain words, as the link's state shows it: "invalid
  // parameter", "connection refused".
  std::string reason() const;
};

}  // namespace ky
