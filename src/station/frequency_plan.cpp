// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/frequency_plan.h"

namespace ky {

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
  return frequencyPlanOf(workingSettings(settings, tuning));
}

}  // namespace ky
