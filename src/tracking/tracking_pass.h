#pragma once
#include <chrono>
#include <optional>

#include "orbit/look_angles.h"
#include "platform/key_codes.h"
#include "state/screen.h"

namespace ky {

struct Program;

// The wait of one pass when the port writes nowhere and its pauses do not
// pace the loop: keeps the tracking loop light.
inline constexpr std::chrono::microseconds kIdlePassWait{5000};

// One pass of the tracking loop: date and time, the clock into clockNow, the
// satellite's position, then everything showTrackingPass does, then one key.
// Returns the next screen when a key leaves the mode.
std::optional<Screen> runTrackingPass(Program& program);

// The part of a pass that follows the evaluation: rotator and Doppler rules,
// the meter needle, the port output, the numbers, the pointer.
void showTrackingPass(Program& program, const LookAngles& angles);

// One key of the tracking loop; `dopplerKHz` is the shift of this pass (the
// new Doppler reference for Enter). An empty code is no key.
std::optional<Screen> handleTrackingKey(Program& program, const KeyCode& key, float dopplerKHz);

}  // namespace ky
