// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/model_choice.h"

namespace ky {

// Maps the stored setting to a model and back for the screens; the match is exact, so "sgp4" in
// lower case selects Classic.
ModelChoice modelChoiceOf(std::string_view orbitModelSetting) {
  return orbitModelSetting == kSgp4Setting ? ModelChoice::Sgp4 : ModelChoice::Classic;
}

std::string_view settingOf(ModelChoice choice) { return choice == ModelChoice::Sgp4 ? kSgp4Setting : ""; }

std::string_view nameOf(ModelChoice choice) { return choice == ModelChoice::Sgp4 ? "SGP4" : "classic"; }

}  // namespace ky
