// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "orbit/look_angles.h"

namespace ky {

struct Program;

// The Doppler shift shown for a position of the satellite in force, kHz:
// the total of uplink and downlink at the settings' frequencies, by the
// figure of the model that computed it (the classic model's own 32-bit one).
// The port's Doppler pulses follow it.
float shownDopplerKHz(const Program& program, const LookAngles& angles);

}  // namespace ky
