#pragma once
#include <string>

namespace ky {

// The state of a rotator or radio link as the operator sees it.
struct LinkStatus {
  enum class Phase { Unused, Connecting, Connected, Refused, Off };
  Phase phase = Phase::Unused;
  std::string reason;  // Refused and Off: what went wrong, in plain words

  friend bool operator==(const LinkStatus&, const LinkStatus&) = default;
};

// "connected", "connecting", "error: invalid parameter" (the link is up but
// the last command was refused), "off: connection refused"; empty when no
// link is in use.
std::string linkStatusText(const LinkStatus& status);

// What one Hamlib call came to: ok, a refusal that leaves the link up, or a
// fault that takes it down (it is opened again a few seconds later).
struct LinkResult {
  enum class Kind { Ok, Refused, Lost };
  Kind kind = Kind::Ok;
  std::string reason;

  static LinkResult ok() { return {}; }
  bool isOk() const { return kind == Kind::Ok; }
};

}  // namespace ky
