// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/link_lines.h"

namespace ky {

// Spaces out state lines: change() lets a line through or holds it, keeping only the newest text
// and a count, and due() releases that once dueAt() is reached.
std::optional<std::string> LinkLineGate::change(Clock::time_point now, const std::string& text) {
  if (!lastLine_ || now - *lastLine_ >= period_) {
    lastLine_ = now;
    held_ = 0;
    return text;
  }
  ++held_;
  heldText_ = text;
  return std::nullopt;
}

std::optional<std::string> LinkLineGate::due(Clock::time_point now) {
  const std::optional<Clock::time_point> at = dueAt();
  if (!at || now < *at) return std::nullopt;
  // Two held changes ending in "lost" give "lost (2 changes since the last line)".
  std::string line = heldText_ + " (" + std::to_string(held_) + (held_ == 1 ? " change" : " changes") +
                     " since the last line)";
  lastLine_ = now;
  held_ = 0;
  return line;
}

std::optional<LinkLineGate::Clock::time_point> LinkLineGate::dueAt() const {
  if (held_ == 0 || !lastLine_) return std::nullopt;
  return *lastLine_ + period_;
}

}  // namespace ky
