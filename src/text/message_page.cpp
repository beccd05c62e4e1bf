// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/message_page.h"

#include "text/line_prompt.h"

namespace ky {

namespace {

// Shows a full-screen message and holds it until the prompt on it is answered. The page functions
// share drawMessage, which clears the screen, so their extra rows have to be printed after it. The
// cursor then goes to row 17, because the prompt has an empty text and starts where the cursor
// stands. Only showElementsMessage lets function keys end the prompt.
constexpr int kKeysRow = 19, kHintRow = 20;

void drawMessage(Framebuffer& screen, std::string_view text) {
  screen.clear();
  screen.setPalette(0, 0, 0, 40);
  screen.setTextColour(14);
  screen.printAt(13, kMessageColumn, text);
  screen.printAt(15, kMessageColumn, "Continue: <enter>");
}

bool leadsOn(const KeyCode& key) {
  const char last = lastCharOf(key);
  return last == scan::F1 || last == scan::F4 || last == scan::F7;
}

}  // namespace

void showFileMessage(Platform& platform, std::string_view text) {
  drawMessage(platform.screen, text);
  platform.screen.locate(17, kMessageColumn);
  promptNumber(platform, "");
}

void showFileMessage(Platform& platform, std::string_view text, std::string_view why, std::string_view hint) {
  Framebuffer& screen = platform.screen;
  drawMessage(screen, text);
  screen.printAt(kMissingWhyRow, kMessageColumn, why);
  screen.printAt(kKeysRow, kMessageColumn, hint);
  screen.locate(17, kMessageColumn);
  promptNumber(platform, "");
}

KeyCode showElementsMessage(Platform& platform, std::string_view why) {
  Framebuffer& screen = platform.screen;
  drawMessage(screen, kKeplerDataNotFound);
  screen.printAt(kMissingWhyRow, kMessageColumn, why);
  // The function keys named here have to match the ones leadsOn accepts, or the page would offer a
  // key that does not leave the prompt.
  screen.printAt(kKeysRow, kMessageColumn, "<F1> help  <F4> SAT and QTH data  <F7> quit");
  screen.printAt(kHintRow, kMessageColumn, "On F4: <u> fetches elements, SUN tracks the sun");
  screen.locate(17, kMessageColumn);
  const NumberOrKey reply = promptNumberOrKey(platform, "", leadsOn);
  return reply.end == PromptEnd::Key ? reply.key : KeyCode();
}

}  // namespace ky
