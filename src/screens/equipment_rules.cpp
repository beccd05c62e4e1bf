#include "screens/equipment_rules.h"

namespace ky {

void toggleRotatorEnabled(StationSettings& settings) {
  settings.rotatorEnabled = settings.rotatorEnabled == 0 ? 1 : 0;
}

}  // namespace ky
