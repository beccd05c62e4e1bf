// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "pointing/rotator_angles.h"

namespace ky {

// The pulse request of one port output. Any other value acts as Hold.
enum class DopplerCode : std::int16_t { Down = -1, Hold = 0, Up = 1, Discharge = 2 };

// The angles last commanded to the rotator. The port's converters take
// azimuthCommandDeg and elevationCommandDeg (0..360 and 0..90: the
// satellite's own angles by the command rule). A rotator on a link takes
// linkCommand, in its own degrees: with a rotator address each pass is
// planned as the rotator's range allows; without one it is the port's
// command.
struct RotatorState {
  float azimuthCommandDeg = 0;
  float elevationCommandDeg = 0;
  RotatorAngles linkCommand;
};

// The Doppler correction followed since the reference moment.
struct DopplerState {
  float dopplerRefKHz = 0;
  float correctionKHz = 0;
  float dopplerDeltaKHz = 0;
  DopplerCode code = DopplerCode::Hold;
  float meterValue = 0;
  // dopplerKHz of the last position computed, by tracking or by the search:
  // the test pages discharge the integrator at this shift.
  float currentDopplerKHz = 0;
};

}  // namespace ky
