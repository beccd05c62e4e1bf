#include "hardware/doppler_correction.h"

#include "hardware/port_output.h"
#include "shell/program.h"

namespace ky {

void updateDopplerCorrection(DopplerState& doppler, const StationSettings& settings,
                             float dopplerKHz) {
  doppler.dopplerDeltaKHz = float(double(dopplerKHz) - double(doppler.dopplerRefKHz));
  const double stepKHz = double(settings.dopplerStepHz) / 1000;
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

void dischargeFrom(Program& program, float referenceKHz) {
  program.doppler.dopplerRefKHz = referenceKHz;
  program.doppler.correctionKHz = 0;
  program.doppler.code = DopplerCode::Discharge;
  outputToPort(program, program.doppler.code);
}

}  // namespace

void resetDopplerReference(Program& program, float dopplerKHz) { dischargeFrom(program, dopplerKHz); }

void zeroDopplerReference(Program& program) { dischargeFrom(program, 0); }

}  // namespace ky
