#include "state/model_in_use.h"

namespace ky {

ModelFor modelInUseFor(const StationSettings& settings) { return classicModelFor(stationPosition(settings)); }

}  // namespace ky
