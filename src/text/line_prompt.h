#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace ky {

// A numeric reply: optional blanks around, optional sign, digits with an
// optional point, an optional exponent (E, e, D or d, optional sign, digits),
// and nothing else. An empty (or blank) reply is 0. Values that do not fit
// the program's 32-bit numbers are refused too. False leaves `value` alone.
bool parseNumericReply(std::string_view reply, double& value);

// Where a reply begins: after `promptText` and "? ", printed at the cursor
// (on the next row when they fill this one).
struct ReplyStart {
  int row = 0;
  int column = 0;
};
ReplyStart startReply(Framebuffer& screen, std::string_view promptText);

// The keys of a reply until Enter (which ends the line on the screen):
// characters from the blank up are added while the reply is shorter than
// `maxLength`, Backspace takes the last one back, other keys are ignored.
// After each change `shown` is told the reply and whether it grew.
std::string editReply(Platform& platform, std::size_t maxLength,
                      const std::function<void(const std::string& reply, bool grew)>& shown);

// Prints `promptText` and "? " at the cursor, then echoes typed characters
// (Backspace takes the last one back) until Enter, which ends the line. The
// reply cannot grow past the end of its row; extended keys are ignored.
// QuitRequested from the key wait passes through.
std::string readReplyLine(Platform& platform, std::string_view promptText);

// Asks until the reply is a number; each refusal prints "Redo from start" on
// the next line and asks again.
double promptNumber(Platform& platform, std::string_view promptText);

// A string reply without its leading and trailing blanks; a reply starting
// with a double quote runs to the next double quote (the rest is dropped);
// an unquoted reply with a comma is refused with "Redo from start".
std::string promptString(Platform& platform, std::string_view promptText);

// A whole number from `min` to `max`; anything else is refused like a bad number.
long promptWholeNumber(Platform& platform, std::string_view promptText, long min, long max);

}  // namespace ky
