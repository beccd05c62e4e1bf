// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ky {

// The satellites of the pass schedule as the settings keep them: names (or
// catalogue numbers) separated by commas, each found as the main screen finds
// its satellite. Blanks around a name are no part of it; an empty entry
// names nothing.
std::vector<std::string> favouriteNames(std::string_view list);

// The names as the settings keep them: "ISS, AO-7, SO-50".
std::string favouritesText(const std::vector<std::string>& names);

}  // namespace ky
