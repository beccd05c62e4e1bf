// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <optional>

#include "hardware/port_output.h"
#include "orbit/look_angles.h"
#include "orbit/utc_instant.h"
#include "platform/key_codes.h"
#include "state/screen.h"
#include "tracking/tracking_parts.h"

namespace ky {

// The wait of a pass whose model gave no position, when the port writes
// nowhere and its pauses do not pace the loop: a little over ten passes a
// second. A pass with a position waits as the equipment needs
// (hardware/pass_pace.h): up to the next second, and down to 25 ms while the
// Doppler shift moves fast.
inline constexpr std::chrono::microseconds kIdlePassWait{80'000};

// One pass of the tracking loop: date and time, the clock into clockNow, the
// satellite's position at that second (the numbers, the pointer, the Doppler
// pulses) and at the exact moment (the rotator and the radio), then
// everything showTrackingPass does, then one key. Returns the next screen
// when a key leaves the mode.
std::optional<Screen> runTrackingPass(TrackingParts parts);

// The pass at a glance at the clock's second: the clock and the countdown
// in the right column and under "Below horizon", the pass's line on the
// plot (the plot drawn afresh when the pass ahead is another one), and the
// tone due, if the settings ask for tones.
void showPassGlance(TrackingParts parts, const ClockReading& reading);

// The part of a pass that follows the evaluation: rotator and Doppler rules,
// the meter needle, the port output, the numbers, the pointer, the way the
// rotator takes the pass. `equipment` is the position the rotator and the
// radio take, at `equipmentAt`; the first form gives them `angles` at the
// clock's reading.
void showTrackingPass(TrackingParts parts, const LookAngles& angles);
void showTrackingPass(TrackingParts parts, const LookAngles& angles, const LookAngles& equipment, UtcInstant equipmentAt);

// One key of the tracking loop; `dopplerKHz` is the shift of this pass (the
// new Doppler reference for Enter). An empty code is no key.
std::optional<Screen> handleTrackingKey(TrackingParts parts, const KeyCode& key, float dopplerKHz);

}  // namespace ky
