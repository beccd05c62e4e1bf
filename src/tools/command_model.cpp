#include "tools/command_model.h"

namespace ky {

ModelFor commandModel(const PredictOptions& options) { return classicModelFor(stationPosition(options.settings)); }

UtcInstant startInstant(const PredictOptions& options) {
  return plusMillis(instantOfUnixSeconds(options.startUnixSeconds), options.startMillis);
}

}  // namespace ky
