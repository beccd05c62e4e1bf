// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

namespace ky {

// Which orbit model computes the satellite's position: the classic one (a
// Kepler ellipse with secular J2 terms, in 32-bit floats, the program's own
// from its first version) or SGP4/SDP4, the model the element sets are made
// for, near-earth and deep-space alike.
enum class ModelChoice { Classic, Sgp4 };

// The settings' value for SGP4 (value 22 of the settings file); empty, or
// any other text, selects the classic model.
inline constexpr std::string_view kSgp4Setting = "SGP4";

ModelChoice modelChoiceOf(std::string_view orbitModelSetting);

// The settings' value that selects `choice`: "" or "SGP4".
std::string_view settingOf(ModelChoice choice);

// The model's name on the screens: "classic" or "SGP4".
std::string_view nameOf(ModelChoice choice);

}  // namespace ky
