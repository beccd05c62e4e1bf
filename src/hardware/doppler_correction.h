// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "hardware/hardware_state.h"
#include "hardware/equipment_outputs.h"
#include "station/station_settings.h"

namespace ky {

// The meter value that shows no needle: used when meterSpanKHz is 0 (only a
// hand-edited settings file holds it), where the scale has no width.
inline constexpr float kNoNeedleMeterValue = -1;

// One pass of the Doppler correction: the change since the reference moment,
// at most one pulse of dopplerStepHz towards it (no dead band: once within a
// step it alternates Up and Down), and the meter value (0.5 is no change).
void updateDopplerCorrection(DopplerState& doppler, const StationSettings& settings,
                             float dopplerKHz);

// Enter in tracking: the correction counts again from `dopplerKHz`, the shift
// of the present moment; the correction circuit is discharged with one output.
void resetDopplerReference(DopplerState& doppler, const EquipmentOutputs& outputs,
                           const RotatorState& rotator, float dopplerKHz);

// Key "0" in tracking: from now on the whole Doppler shift is corrected; the
// correction circuit is discharged with one output.
void zeroDopplerReference(DopplerState& doppler, const EquipmentOutputs& outputs,
                          const RotatorState& rotator);

}  // namespace ky
