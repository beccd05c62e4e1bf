// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/message_page.h"

#include "text/line_prompt.h"

namespace ky {

void showFileMessage(Platform& platform, std::string_view text) {
  Framebuffer& screen = platform.screen;
  screen.clear();
  screen.setPalette(0, 0, 0, 40);
  screen.setTextColour(14);
  screen.printAt(13, 25, text);
  screen.printAt(15, 25, "Continue: <enter>");
  screen.locate(17, 25);
  promptNumber(platform, "");
}

}  // namespace ky
