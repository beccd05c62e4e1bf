// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_version.h"

#ifndef KY_VERSION
#error "KY_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace ky {

// Returns the KY_VERSION macro, which the build must define, as a view.
std::string_view programVersion() { return KY_VERSION; }

}  // namespace ky
