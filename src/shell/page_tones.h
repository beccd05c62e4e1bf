// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <optional>

#include "state/program.h"

namespace ky {

// The pass tones of the satellite in force (a minute before AOS, at AOS, at
// LOS) sounded at one look, as the main screen sounds them, when the
// settings ask for them; returns how long until the next is due or the pass
// ahead is to be looked for anew (none: no satellite, or the tones off).
std::optional<std::chrono::milliseconds> soundPassTones(Program& program);

// While a page other than the main screen and tracking is open (F2, F3,
// F4, F6, a help page, a viewer, a test page), the tones still sound at
// their moments: every key the page waits for or polls goes through the
// run's watched host, which wakes at the next tone's second and otherwise
// sleeps as the page asked. For the object's lifetime.
class PageTones {
 public:
  explicit PageTones(Program& program);
  ~PageTones();
  PageTones(const PageTones&) = delete;
  PageTones& operator=(const PageTones&) = delete;

 private:
  Program& program_;
};

}  // namespace ky
