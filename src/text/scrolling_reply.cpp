/*
 * Edits a reply that may outgrow its row: editReply keeps the full text, and the callback given to
 * it redraws the tail that fits.
 */
#include "text/scrolling_reply.h"

#include <algorithm>

#include "text/line_prompt.h"

namespace ky {

std::string readScrollingReply(Platform& platform, std::string_view promptText, std::size_t maxLength) {
  Framebuffer& screen = platform.screen;
  const ReplyStart start = startReply(screen, promptText);
  // The last column stays free, so the place of the next character shows.
  const std::size_t width = std::max(1, Framebuffer::kColumns - start.column);
  return editReply(platform, maxLength, [&](const std::string& reply, bool) {
    const std::string_view all = reply;
    // With a width of 10, a 14-character reply shows its characters 5 to 14.
    const std::string_view tail = all.substr(all.size() - std::min(all.size(), width));
    screen.locate(start.row, start.column);
    // The padding wipes what a longer reply left behind after a Backspace.
    screen.printInline(std::string(tail) + std::string(width - tail.size(), ' '));
    screen.locate(start.row, start.column + static_cast<int>(tail.size()));
  });
}

}  // namespace ky
