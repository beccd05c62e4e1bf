// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/framebuffer.h"
#include "platform/platform.h"
#include "screens/help_text.h"

namespace ky {

// Clears the screen and prints the page.
void drawHelpPage(Framebuffer& screen, int index);

// The help (F1): five pages of fixed text, from page 1 each time. PgDn or the
// space bar shows the next page (after page 5, page 1 again); F7 or Esc ends
// the help only, and the caller draws the main screen again. Other keys are
// ignored.
void runHelpPages(Platform& platform);

}  // namespace ky
