// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "result/result.h"

namespace ky {

// An errno in plain words for the screen and the diagnostics:
// "permission denied" for EACCES and EPERM, else the system's text with a
// small first letter ("no such device").
std::string plainErrorText(int errorNumber);

// A failure's line as failureText gives it, with the system's reason in the
// plain words above: "cannot write ky_pz1.dat: permission denied".
std::string plainFailureText(const Failure& failure);

}  // namespace ky
