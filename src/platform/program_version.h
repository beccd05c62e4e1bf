// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

namespace ky {

// The version of ky_pz and ky_pz-predict, set once with the project in
// CMakeLists.txt; the package and the manual pages carry the same.
std::string_view programVersion();

}  // namespace ky
