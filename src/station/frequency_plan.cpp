// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/frequency_plan.h"

namespace ky {

// Copies the dial values, converter offsets and calibration straight from the settings; the
// overload below starts from this plan and overwrites only downlink and uplink, so a field added
// here reaches both.
FrequencyPlan frequencyPlanOf(const StationSettings& settings) {
  FrequencyPlan plan;
  plan.downlinkMHz = settings.downlinkMHz;
  plan.uplinkMHz = settings.uplinkMHz;
  plan.receiveConverterMHz = settings.receiveConverterMHz;
  plan.transmitConverterMHz = settings.transmitConverterMHz;
  plan.calibrationHz = settings.radioCalibrationHz;
  return plan;
}

FrequencyPlan frequencyPlanOf(const StationSettings& settings, const TransmitterTuning& tuning) {
  FrequencyPlan plan = frequencyPlanOf(settings);
  const SatelliteFrequencies f = frequenciesInUse(tuning, settings);
  plan.downlinkMHz = f.downlinkHz / 1e6;
  // The sign carries the inversion: 145950000 Hz becomes -145.95 MHz on an inverting uplink,
  // 145.95 otherwise.
  plan.uplinkMHz = (f.invertingUplink ? -f.uplinkHz : f.uplinkHz) / 1e6;
  return plan;
}

}  // namespace ky
