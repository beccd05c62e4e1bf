// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/command_model.h"

namespace ky {

ModelChoice commandModelChoice(const PredictOptions& options) { return modelChoiceOf(options.settings.orbitModel); }

ModelFor commandModel(const PredictOptions& options) {
  return modelFor(commandModelChoice(options), stationPosition(options.settings));
}

UtcInstant startInstant(const PredictOptions& options) {
  return plusMillis(instantOfUnixSeconds(options.startUnixSeconds), options.startMillis);
}

}  // namespace ky
