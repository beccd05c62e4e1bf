// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/line_prompt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "format/field_room.h"
#include "format/numeric_reply.h"
#include "format/utf8_text.h"
#include "platform/key_codes.h"
#include "text/row_clear.h"

namespace ky {

namespace {

constexpr std::string_view kRedo = "Redo from start";

bool isBlank(std::string_view text) { return trimBlanks(text).empty(); }

// Blanks `row` from `column` to `lastColumn`.
void blankColumns(Framebuffer& screen, int row, int column, int lastColumn) {
  if (lastColumn >= Framebuffer::kColumns) {
    clearToRowEnd(screen, row, column);
  } else if (column <= lastColumn) {
    screen.locate(row, column);
    screen.printInline(std::string(static_cast<std::size_t>(lastColumn - column + 1), ' '));
  }
}

// The row under a prompt on which its refusals are told, from the prompt's
// column to its last column. Each text covers what an earlier one left.
class RefusalLine {
 public:
  RefusalLine(Framebuffer& screen, int row, int column, int lastColumn)
      : screen_(screen), row_(row), column_(column),
        room_(static_cast<std::size_t>(std::max(lastColumn - column + 1, 1))) {}

  void show(std::string_view text) {
    std::string shown = cutToRoom(text, room_);
    const std::size_t cells = characterCount(shown);
    if (cells < shownCells_) shown.append(shownCells_ - cells, ' ');
    put(shown);
    shownCells_ = cells;
  }
  void clear() {
    if (shownCells_ > 0) put(std::string(shownCells_, ' '));
    shownCells_ = 0;
  }

 private:
  // Without a line end, so nothing below may scroll; the cursor is put back.
  void put(const std::string& text) {
    const int row = screen_.cursorRow(), column = screen_.cursorColumn();
    screen_.locate(row_, column_);
    screen_.printInline(text);
    screen_.locate(row, column);
  }

  Framebuffer& screen_;
  int row_, column_;
  std::size_t room_;
  std::size_t shownCells_ = 0;
};

// A text the settings file keeps takes no double quote and no control code.
bool takesKey(ReplyKind kind, const KeyCode& key) {
  return isTypedCharacter(key) && !(kind == ReplyKind::KeptText && key == "\"");
}

// An extended key that ends a prompt, and where it is told.
struct EndingKeys {
  const std::function<bool(const KeyCode&)>& ends;
  KeyCode& pressed;
};

// readReplyLine, telling the row the reply was typed on; refusals of typed
// characters go to `refusals`. An extended key that `ending` takes ends the
// reply as Esc does, the key kept there.
std::optional<std::string> readReply(Platform& platform, std::string_view promptText, int lastColumn,
                                     ReplyKind kind, RefusalLine& refusals, int& replyRow,
                                     const EndingKeys* ending = nullptr) {
  Framebuffer& screen = platform.screen;
  screen.printInline(promptText);
  screen.printInline("? ");
  if (screen.cursorColumn() > Framebuffer::kColumns) screen.print("");  // the row is full
  const int row = screen.cursorRow();
  replyRow = row;
  const int startColumn = screen.cursorColumn();
  // The reply shows in the room its row leaves it, one cell kept for the
  // cursor: whole when it fits, else its end after the cut-front mark.
  const std::size_t room = static_cast<std::size_t>(std::max(std::min(lastColumn, Framebuffer::kColumns) - startColumn + 1, 1));
  const std::size_t echoRoom = std::max<std::size_t>(room - 1, 1);
  std::string reply;
  std::size_t shownCells = 0;
  const auto cursorColumn = [&] { return startColumn + static_cast<int>(shownCells); };
  const auto drawCursor = [&] {
    if (shownCells < room) screen.drawTextCursor(row, cursorColumn());
  };
  drawCursor();
  for (;;) {
    const KeyCode key = platform.host.waitKey();
    if (ending && isExtendedKey(key) && ending->ends(key)) {
      screen.eraseTextCursor(row, cursorColumn());
      ending->pressed = key;
      return std::nullopt;
    }
    if (key.empty() || isExtendedKey(key)) continue;
    if (key.size() == 1 && (key[0] == kEnter || key[0] == kEsc)) {
      screen.eraseTextCursor(row, cursorColumn());
      if (key[0] == kEsc) return std::nullopt;
      screen.locate(row < screen.textAreaBottom() ? row + 1 : row, 1);
      return reply;
    }
    if (key.size() == 1 && key[0] == kBackspace) {
      if (reply.empty()) continue;
      reply.erase(startOfLast(reply, 1));
    } else if (!takesKey(kind, key)) {
      if (kind == ReplyKind::KeptText) refusals.show(kNotTaken);
      continue;
    } else if (reply.size() + key.size() > kReplyLimit) {
      continue;
    } else {
      reply += key;
    }
    // The whole visible part again, blanks over what it no longer covers.
    screen.eraseTextCursor(row, cursorColumn());
    std::string shown = cutFrontToRoom(reply, echoRoom);
    const std::size_t cells = characterCount(shown);
    if (cells < shownCells) shown.append(shownCells - cells, ' ');
    screen.locate(row, startColumn);
    screen.printInline(shown);
    shownCells = cells;
    screen.locate(row, cursorColumn());
    drawCursor();
  }
}

// One prompt place: asked again and again at the same row and column until
// `accept` takes the reply, or until it is left with an empty reply or Esc.
template <typename Accept>
PromptEnd askInPlace(Platform& platform, std::string_view promptText, const PromptRoom& place, ReplyKind kind,
                Accept accept, std::string_view refusal = kRedo, const EndingKeys* ending = nullptr) {
  Framebuffer& screen = platform.screen;
  const int row = screen.cursorRow();
  const int column = screen.cursorColumn();
  const int redoRow = place.redoRow != 0 ? place.redoRow : std::min(row + 1, screen.textAreaBottom());
  RefusalLine refusals(screen, redoRow, column, place.lastColumn);
  for (;;) {
    int replyRow = row;
    const std::optional<std::string> reply =
        readReply(platform, promptText, place.lastColumn, kind, refusals, replyRow, ending);
    const auto blankPrompt = [&] {
      blankColumns(screen, row, column, place.lastColumn);
      if (replyRow != row) blankColumns(screen, replyRow, 1, place.lastColumn);
    };
    if (!reply) {
      blankPrompt();
      refusals.clear();
      screen.locate(row, column);
      return ending && !ending->pressed.empty() ? PromptEnd::Key : PromptEnd::Esc;
    }
    const bool empty = isBlank(*reply);
    if (empty || accept(*reply)) {
      refusals.clear();
      screen.locate(std::min(replyRow + 1, screen.textAreaBottom()), 1);
      return empty ? PromptEnd::Empty : PromptEnd::Given;
    }
    blankPrompt();
    refusals.show(refusal);
    screen.locate(row, column);
  }
}

}  // namespace

std::optional<std::string> readReplyLine(Platform& platform, std::string_view promptText, const PromptRoom& place,
                                         ReplyKind kind) {
  Framebuffer& screen = platform.screen;
  const int redoRow = place.redoRow != 0 ? place.redoRow : std::min(screen.cursorRow() + 1, screen.textAreaBottom());
  RefusalLine refusals(screen, redoRow, screen.cursorColumn(), place.lastColumn);
  int replyRow = 0;
  std::optional<std::string> reply = readReply(platform, promptText, place.lastColumn, kind, refusals, replyRow);
  refusals.clear();
  return reply;
}

bool promptAccepted(Platform& platform, std::string_view promptText, const PromptRoom& place,
                    std::string_view refusal, const std::function<bool(const std::string&)>& accept) {
  return askInPlace(platform, promptText, place, ReplyKind::KeptText, accept, refusal) == PromptEnd::Given;
}

std::optional<double> promptNumber(Platform& platform, std::string_view promptText, const PromptRoom& place,
                                   PromptEnd* end) {
  double value = 0;
  const PromptEnd ended = askInPlace(platform, promptText, place, ReplyKind::Plain,
                                     [&](const std::string& reply) { return parseNumericReply(reply, value); });
  if (end != nullptr) *end = ended;
  if (ended != PromptEnd::Given) return std::nullopt;
  return value;
}

std::optional<double> promptNumberWhere(Platform& platform, std::string_view promptText, const PromptRoom& place,
                                        std::string_view refusal, const std::function<bool(double)>& accept,
                                        PromptEnd* end) {
  double value = 0;
  const PromptEnd ended = askInPlace(
      platform, promptText, place, ReplyKind::Plain,
      [&](const std::string& reply) { return parseNumericReply(reply, value) && accept(value); }, refusal);
  if (end != nullptr) *end = ended;
  if (ended != PromptEnd::Given) return std::nullopt;
  return value;
}

NumberOrKey promptNumberOrKey(Platform& platform, std::string_view promptText,
                              const std::function<bool(const KeyCode&)>& endsOn, const PromptRoom& place) {
  double value = 0;
  NumberOrKey result;
  const EndingKeys ending{endsOn, result.key};
  result.end = askInPlace(
      platform, promptText, place, ReplyKind::Plain,
      [&](const std::string& reply) { return parseNumericReply(reply, value); }, kRedo, &ending);
  if (result.end == PromptEnd::Given) result.number = value;
  return result;
}

std::optional<std::string> promptString(Platform& platform, std::string_view promptText, const PromptRoom& place,
                                        PromptEnd* end) {
  std::string value;
  const PromptEnd ended = askInPlace(platform, promptText, place, ReplyKind::KeptText, [&](const std::string& reply) {
    value = std::string(trimBlanks(reply));
    return true;
  });
  if (end != nullptr) *end = ended;
  if (ended != PromptEnd::Given) return std::nullopt;
  return value;
}

std::optional<long> promptWholeNumber(Platform& platform, std::string_view promptText, long min, long max,
                                      const PromptRoom& place) {
  long value = 0;
  if (askInPlace(platform, promptText, place, ReplyKind::Plain, [&](const std::string& reply) {
        double number = 0;
        if (!parseNumericReply(reply, number) || number != std::floor(number) || number < static_cast<double>(min) ||
            number > static_cast<double>(max)) {
          return false;
        }
        value = static_cast<long>(number);
        return true;
      }) != PromptEnd::Given)
    return std::nullopt;
  return value;
}

}  // namespace ky
