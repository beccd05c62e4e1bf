// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace ky {

// An errno in plain words for the screen and the diagnostics:
// "permission denied" for EACCES and EPERM, else the system's text with a
// small first letter ("no such device").
std::string plainErrorText(int errorNumber);

}  // namespace ky
