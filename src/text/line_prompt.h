#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace ky {

// The longest reply a prompt takes; further characters are not taken.
inline constexpr std::size_t kReplyLimit = 255;

// What a prompt may write besides its own row from the cursor on.
struct PromptRoom {
  int redoRow = 0;  // the row of "Redo from start"; 0: the row after the prompt
  int lastColumn = Framebuffer::kColumns;  // the reply and the refusal end here
};

// Prints `promptText` and "? " at the cursor, then echoes typed characters
// (Backspace takes the last one back) until Enter, which puts the cursor at
// column 1 of the next row (on the last row of the text area it stays there:
// a prompt never scrolls its page). A reply longer than the rest of its row
// shows its end there after the cut-front mark, so the operator always sees
// what was typed last. Extended keys are ignored. QuitRequested from the key
// wait passes through.
std::string readReplyLine(Platform& platform, std::string_view promptText, const PromptRoom& place = {});

// The prompts below ask at the cursor's place until the reply is good. A
// refusal shows "Redo from start" at the prompt's column on `place.redoRow`
// and asks again at the same place, the old prompt and reply blanked first
// (up to `place.lastColumn`): any number of refusals leaves the page where it
// was.
// Once a reply is taken its "Redo from start" is blanked again; the prompt
// and the reply stay until the page draws over them.

// Asks until `accept` takes the reply (keeping what it needs of it); each
// refusal shows `refusal` where "Redo from start" would stand.
void promptAccepted(Platform& platform, std::string_view promptText, const PromptRoom& place,
                    std::string_view refusal, const std::function<bool(const std::string&)>& accept);

// Asks until the reply is a number.
double promptNumber(Platform& platform, std::string_view promptText, const PromptRoom& place = {});

// A string reply without its leading and trailing blanks; a reply starting
// with a double quote runs to the next double quote (the rest is dropped);
// an unquoted reply with a comma is refused.
std::string promptString(Platform& platform, std::string_view promptText, const PromptRoom& place = {});

// A whole number from `min` to `max`; anything else is refused like a bad number.
long promptWholeNumber(Platform& platform, std::string_view promptText, long min, long max,
                       const PromptRoom& place = {});

}  // namespace ky
