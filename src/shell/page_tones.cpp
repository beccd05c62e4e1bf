// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/page_tones.h"

#include <algorithm>

#include "calendar/next_second.h"
#include "calendar/unix_seconds.h"
#include "tracking/pass_glance.h"

namespace ky {

// One look at the pass, run from the key waits through PageTones. The glance works on the whole
// second, while the wait returned is measured from the actual millisecond.
std::optional<std::chrono::milliseconds> soundPassTones(Program& program) {
  if (!program.satellite || program.settings.aosTones != 1) return std::nullopt;
  const ClockReading reading = program.platform.clock.now();
  const UtcInstant second = instantOfUnixSeconds(unixSecondsOf(reading));
  const PassGlance glance = glanceAtPass(program.passWatch, *program.satellite, program.settings, second);
  soundCue(program.platform.tones, program.settings, glance.cue);
  const std::optional<UtcInstant> next = nextGlanceAt(program.passWatch);
  if (!next) return std::nullopt;
  // With the clock at .400 and the next look due on the following second, the wait is 600 ms plus
  // kAfterTheTickMs. An overdue look counts as 0, never negative.
  const std::int64_t nowMillis = second.unixMillis + std::clamp(reading.millisecond, 0, 999);
  // A little after the cue's second, as the main screen's wait.
  return std::chrono::milliseconds(std::max<std::int64_t>(next->unixMillis - nowMillis, 0) + kAfterTheTickMs);
}

PageTones::PageTones(Program& program) : program_(program) {
  program_.keyWaits.setWatch([&program] { return soundPassTones(program); });
}

// Clears the watch rather than restoring an earlier one, so these objects must not be nested; the
// main screen makes its own just for help.
PageTones::~PageTones() { program_.keyWaits.setWatch({}); }

}  // namespace ky
