#include "text/line_prompt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "format/field_room.h"
#include "format/numeric_reply.h"
#include "text/row_clear.h"

namespace ky {

namespace {

constexpr std::string_view kRedo = "Redo from start";

// Blanks `row` from `column` to `lastColumn`.
void blankColumns(Framebuffer& screen, int row, int column, int lastColumn) {
  if (lastColumn >= Framebuffer::kColumns) {
    clearToRowEnd(screen, row, column);
  } else if (column <= lastColumn) {
    screen.locate(row, column);
    screen.printInline(std::string(static_cast<std::size_t>(lastColumn - column + 1), ' '));
  }
}

// readReplyLine, telling the row the reply was typed on.
std::string readReply(Platform& platform, std::string_view promptText, int lastColumn, int& replyRow) {
  Framebuffer& screen = platform.screen;
  screen.printInline(promptText);
  screen.printInline("? ");
  if (screen.cursorColumn() > Framebuffer::kColumns) screen.print("");  // the row is full
  const int row = screen.cursorRow();
  replyRow = row;
  const int startColumn = screen.cursorColumn();
  // The reply shows in the room its row leaves it: whole when it fits, else
  // its end after the cut-front mark.
  const std::size_t room = static_cast<std::size_t>(std::max(std::min(lastColumn, Framebuffer::kColumns) - startColumn + 1, 1));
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
    std::string shown = cutFrontToRoom(reply, room);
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
void askInPlace(Platform& platform, std::string_view promptText, const PromptRoom& place, Accept accept,
                std::string_view refusal = kRedo) {
  Framebuffer& screen = platform.screen;
  const int row = screen.cursorRow();
  const int column = screen.cursorColumn();
  const int redoRow = place.redoRow != 0 ? place.redoRow : std::min(row + 1, screen.textAreaBottom());
  const std::string redo = cutToRoom(refusal, static_cast<std::size_t>(std::max(place.lastColumn - column + 1, 1)));
  bool refused = false;
  for (;;) {
    int replyRow = row;
    const std::string reply = readReply(platform, promptText, place.lastColumn, replyRow);
    if (accept(reply)) {
      if (refused) {
        screen.locate(redoRow, column);
        screen.printInline(std::string(redo.size(), ' '));
        screen.locate(std::min(replyRow + 1, screen.textAreaBottom()), 1);
      }
      return;
    }
    blankColumns(screen, row, column, place.lastColumn);
    if (replyRow != row) blankColumns(screen, replyRow, 1, place.lastColumn);
    screen.locate(redoRow, column);
    screen.printInline(redo);  // no line end: nothing below may scroll
    refused = true;
    screen.locate(row, column);
  }
}

}  // namespace

std::string readReplyLine(Platform& platform, std::string_view promptText, const PromptRoom& place) {
  int replyRow = 0;
  return readReply(platform, promptText, place.lastColumn, replyRow);
}

void promptAccepted(Platform& platform, std::string_view promptText, const PromptRoom& place,
                    std::string_view refusal, const std::function<bool(const std::string&)>& accept) {
  askInPlace(platform, promptText, place, accept, refusal);
}

double promptNumber(Platform& platform, std::string_view promptText, const PromptRoom& place) {
  double value = 0;
  askInPlace(platform, promptText, place, [&](const std::string& reply) { return parseNumericReply(reply, value); });
  return value;
}

std::string promptString(Platform& platform, std::string_view promptText, const PromptRoom& place) {
  std::string value;
  askInPlace(platform, promptText, place, [&](const std::string& line) {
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

long promptWholeNumber(Platform& platform, std::string_view promptText, long min, long max,
                       const PromptRoom& place) {
  long value = 0;
  askInPlace(platform, promptText, place, [&](const std::string& reply) {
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
