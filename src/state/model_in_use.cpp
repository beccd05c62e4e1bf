// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/model_in_use.h"

namespace ky {

ModelFor modelInUseFor(const StationSettings& settings) {
  return modelFor(modelChoiceIn(settings), stationPosition(settings));
}

}  // namespace ky
