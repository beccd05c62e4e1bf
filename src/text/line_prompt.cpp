#include "text/line_prompt.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "station/settings_number.h"
#include "text/field_room.h"

namespace ky {

namespace {

constexpr std::string_view kRedo = "Redo from start";

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool parseNumericReply(std::string_view reply, double& value) {
  std::string_view text = trimBlanks(reply);
  if (text.empty()) {
    value = 0;
    return true;
  }
  // A D exponent reads as an E one; otherwise the settings file's form.
  std::string number(text);
  for (char& c : number)
    if (c == 'D' || c == 'd') c = 'e';
  double parsed = 0;
  if (!parseSettingsNumber(number, parsed)) return false;
  if (!std::isfinite(parsed) || std::fabs(parsed) > FLT_MAX) return false;
  value = parsed;
  return true;
}

namespace {

// The typed reply as its row shows it: whole when it fits the room, else
// its end after the cut-front mark.
std::string visibleReply(const std::string& reply, std::size_t room) { return cutFrontToRoom(reply, room); }

// readReplyLine, telling the row the reply was typed on.
std::string readReply(Platform& platform, std::string_view promptText, int& replyRow) {
  Framebuffer& screen = platform.screen;
  screen.printInline(promptText);
  screen.printInline("? ");
  if (screen.cursorColumn() > Framebuffer::kColumns) screen.print("");  // the row is full
  const int row = screen.cursorRow();
  replyRow = row;
  const int startColumn = screen.cursorColumn();
  const std::size_t room = static_cast<std::size_t>(Framebuffer::kColumns - startColumn + 1);
  std::string reply;
  std::size_t shownWidth = 0;
  for (;;) {
    KeyCode key = platform.host.waitKey();
    if (key.size() != 1) continue;  // extended keys
    const char c = key[0];
    if (c == kEnter) {
      if (row < screen.textAreaBottom()) {
        screen.locate(row + 1, 1);
      } else {
        screen.locate(row, 1);
      }
      return reply;
    }
    if (c == kBackspace) {
      if (reply.empty()) continue;
      reply.pop_back();
    } else if (static_cast<unsigned char>(c) < 32 || reply.size() >= kReplyLimit) {
      continue;
    } else {
      reply += c;
    }
    // The whole visible part again, blanks over what it no longer covers.
    std::string shown = visibleReply(reply, room);
    const std::size_t width = shown.size();
    if (width < shownWidth) shown.append(shownWidth - width, ' ');
    screen.locate(row, startColumn);
    screen.printInline(shown);
    screen.locate(row, startColumn + static_cast<int>(width));
    shownWidth = width;
  }
}

// One prompt place: asked again and again at the same row and column until
// `accept` takes the reply.
template <typename Accept>
void askInPlace(Platform& platform, std::string_view promptText, int redoRow, Accept accept) {
  Framebuffer& screen = platform.screen;
  const int row = screen.cursorRow();
  const int column = screen.cursorColumn();
  if (redoRow == 0) redoRow = std::min(row + 1, screen.textAreaBottom());
  bool refused = false;
  for (;;) {
    int replyRow = row;
    const std::string reply = readReply(platform, promptText, replyRow);
    if (accept(reply)) {
      if (refused) {
        screen.locate(redoRow, column);
        screen.printInline(std::string(kRedo.size(), ' '));
        screen.locate(std::min(replyRow + 1, screen.textAreaBottom()), 1);
      }
      return;
    }
    clearToRowEnd(screen, row, column);
    if (replyRow != row) clearToRowEnd(screen, replyRow, 1);
    screen.locate(redoRow, column);
    screen.printInline(kRedo);  // no line end: nothing below may scroll
    refused = true;
    screen.locate(row, column);
  }
}

}  // namespace

std::string readReplyLine(Platform& platform, std::string_view promptText) {
  int replyRow = 0;
  return readReply(platform, promptText, replyRow);
}

double promptNumber(Platform& platform, std::string_view promptText, int redoRow) {
  double value = 0;
  askInPlace(platform, promptText, redoRow, [&](const std::string& reply) { return parseNumericReply(reply, value); });
  return value;
}

std::string promptString(Platform& platform, std::string_view promptText, int redoRow) {
  std::string value;
  askInPlace(platform, promptText, redoRow, [&](const std::string& line) {
    std::string_view reply = trimBlanks(line);
    if (!reply.empty() && reply.front() == '"') {
      reply.remove_prefix(1);
      value = std::string(reply.substr(0, reply.find('"')));
      return true;
    }
    if (reply.find(',') != std::string_view::npos) return false;
    value = std::string(reply);
    return true;
  });
  return value;
}

long promptWholeNumber(Platform& platform, std::string_view promptText, long min, long max, int redoRow) {
  long value = 0;
  askInPlace(platform, promptText, redoRow, [&](const std::string& reply) {
    double number = 0;
    if (!parseNumericReply(reply, number) || number != std::floor(number) || number < static_cast<double>(min) ||
        number > static_cast<double>(max)) {
      return false;
    }
    value = static_cast<long>(number);
    return true;
  });
  return value;
}

}  // namespace ky
