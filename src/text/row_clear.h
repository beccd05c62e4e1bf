// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/framebuffer.h"

namespace ky {

// Blanks `row` from `column` to column 80, whatever was printed there.
void clearToRowEnd(Framebuffer& screen, int row, int column);

}  // namespace ky
