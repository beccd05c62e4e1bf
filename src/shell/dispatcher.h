// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "state/program.h"
#include "state/screen.h"

namespace ky {

// The whole run: start-up (palette, settings or their defaults with the
// missing-file page), then one screen after another until the operator
// leaves; a close request from any screen leaves the same way. Returns the
// exit status: 0, or 1 when the settings could not be saved.
int runProgram(Program& program);

// Runs one screen and returns the next.
Screen runScreen(Program& program, Screen screen);

}  // namespace ky
