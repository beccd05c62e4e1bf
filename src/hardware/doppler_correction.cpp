// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/doppler_correction.h"


namespace ky {

// Steps a correction towards the Doppler change since a reference, and restarts that count on
// request. Each update leaves its pulse request in the state without sending it, while both
// restarts share one helper that sends a discharge at once.
void updateDopplerCorrection(DopplerState& doppler, const StationSettings& settings,
                             float dopplerKHz) {
  doppler.dopplerDeltaKHz = float(double(dopplerKHz) - double(doppler.dopplerRefKHz));
  const double stepKHz = double(settings.dopplerStepHz) / 1000;
  // With a 100 Hz step and a change of 0.25 kHz, the correction goes 0.1, 0.2, 0.3, then back to
  // 0.2. Hold needs exact equality.
  if (doppler.dopplerDeltaKHz > doppler.correctionKHz) {
    doppler.code = DopplerCode::Up;
    doppler.correctionKHz = float(double(doppler.correctionKHz) + stepKHz);
  } else if (doppler.dopplerDeltaKHz < doppler.correctionKHz) {
    doppler.code = DopplerCode::Down;
    doppler.correctionKHz = float(double(doppler.correctionKHz) - stepKHz);
  } else {
    doppler.code = DopplerCode::Hold;
  }
  doppler.meterValue =
      settings.meterSpanKHz == 0
          ? kNoNeedleMeterValue
          : float(double(doppler.dopplerDeltaKHz) / double(settings.meterSpanKHz) + 0.5);
}

namespace {

void dischargeFrom(DopplerState& doppler, const EquipmentOutputs& outputs, const RotatorState& rotator,
                   float referenceKHz) {
  // The state is set before sending; the change and meter value stay old until the next update.
  doppler.dopplerRefKHz = referenceKHz;
  doppler.correctionKHz = 0;
  doppler.code = DopplerCode::Discharge;
  sendOutput(outputs, rotator, doppler.code);
}

}  // namespace

void resetDopplerReference(DopplerState& doppler, const EquipmentOutputs& outputs,
                           const RotatorState& rotator, float dopplerKHz) {
  dischargeFrom(doppler, outputs, rotator, dopplerKHz);
}

void zeroDopplerReference(DopplerState& doppler, const EquipmentOutputs& outputs,
                          const RotatorState& rotator) {
  dischargeFrom(doppler, outputs, rotator, 0);
}

}  // namespace ky
