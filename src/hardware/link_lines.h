// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace ky {

// The lines a link writes on standard error about its changes of state: at
// most one each period. A change within a period of the last line is held
// and counted; once the period has passed, one line gives the state of that
// moment and how many changes came since the line before, so a link that
// keeps flapping says so without flooding the terminal.
class LinkLineGate {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LinkLineGate(std::chrono::milliseconds period) : period_(period) {}

  // A change to the state `text` at `now`: the line to write now, or nothing
  // when it is held.
  std::optional<std::string> change(Clock::time_point now, const std::string& text);
  // The held line, once due at `now`; nothing before.
  std::optional<std::string> due(Clock::time_point now);
  // When the held line falls due; nothing when no change is held.
  std::optional<Clock::time_point> dueAt() const;

 private:
  std::chrono::milliseconds period_;
  std::optional<Clock::time_point> lastLine_;
  unsigned long held_ = 0;
  std::string heldText_;
};

}  // namespace ky
