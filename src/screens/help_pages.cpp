// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/help_pages.h"

#include "platform/key_codes.h"

namespace ky {

// Shows the fixed help text one page at a time: the key loop keeps just the index of the page on
// screen and redraws the whole page when it changes.
void drawHelpPage(Framebuffer& screen, int index) {
  const HelpPage page = helpPage(index);
  screen.clear();
  screen.locate(page.firstRow, 1);
  for (std::string_view line : page.lines) screen.print(line);
}

void runHelpPages(Platform& platform) {
  Framebuffer& screen = platform.screen;
  screen.setPalette(0, 0, 0, 40);
  screen.setTextColour(7);

  int index = 0;
  drawHelpPage(screen, index);
  for (;;) {
    const KeyCode key = platform.host.waitKey();
    const char last = lastCharOf(key);
    if (last == scan::F7 || last == kEsc) return;
    if (last == scan::PgDn || key == " ") {
      // The remainder leads from the last page to the first: index 6 of 7 gives 0.
      index = (index + 1) % kHelpPageCount;
      drawHelpPage(screen, index);
    }
  }
}

}  // namespace ky
