// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key_codes.h"
#include "platform/platform.h"

namespace ky {

// The longest reply a prompt takes, in bytes; a character that would not fit
// whole is not taken.
inline constexpr std::size_t kReplyLimit = 255;

// What a prompt may write besides its own row from the cursor on.
struct PromptRoom {
  int redoRow = 0;  // the row of "Redo from start"; 0: the row after the prompt
  int lastColumn = Framebuffer::kColumns;  // the reply and the refusal end here
};

// A reply is plain (a number, a date) or a text the settings file keeps
// (a name, a path, an address). The file's quoted strings cannot hold a
// double quote, and a control character has no place in any of them: at a
// text prompt neither is taken, and kNotTaken says so under the prompt.
enum class ReplyKind { Plain, KeptText };
inline constexpr std::string_view kNotTaken = "Not taken: \" or a control character";

// Prints `promptText` and "? " at the cursor, then echoes typed characters
// (UTF-8; Backspace takes the last one back) with the cursor drawn after
// them, until Enter, which puts the cursor at column 1 of the next row (on
// the last row of the text area it stays there: a prompt never scrolls its
// page). Esc leaves the prompt: no value (nullopt), the prompt and the reply
// blanked. A reply longer than the rest of its row shows its end there after
// the cut-front mark, so the operator always sees what was typed last.
// Extended keys are ignored. QuitRequested from the key wait passes through.
std::optional<std::string> readReplyLine(Platform& platform, std::string_view promptText,
                                         const PromptRoom& place = {}, ReplyKind kind = ReplyKind::Plain);

// The prompts below ask at the cursor's place until the reply is good. A
// refusal shows "Redo from start" at the prompt's column on `place.redoRow`
// and asks again at the same place, the old prompt and reply blanked first
// (up to `place.lastColumn`): any number of refusals leaves the page where it
// was.
// Once a reply is taken its "Redo from start" is blanked again; the prompt
// and the reply stay until the page draws over them.
// Esc and an empty (or blank) reply leave the value as it was: they give no
// value, and nothing is asked again.

// How a prompt was left: a value given, an empty reply, Esc, or a key that
// ends it (promptNumberOrKey).
enum class PromptEnd { Given, Empty, Esc, Key };

// Asks until `accept` takes the text reply (keeping what it needs of it);
// each refusal shows `refusal` where "Redo from start" would stand. False
// when the prompt was left with Esc or an empty reply (`accept` not asked).
bool promptAccepted(Platform& platform, std::string_view promptText, const PromptRoom& place,
                    std::string_view refusal, const std::function<bool(const std::string&)>& accept);

// Asks until the reply is a number; `end`, when given, tells an empty reply
// from Esc (a page that asks several values in turn stops at Esc).
std::optional<double> promptNumber(Platform& platform, std::string_view promptText, const PromptRoom& place = {},
                                   PromptEnd* end = nullptr);


// promptNumber on a page that has keys of its own beside the prompt: an
// extended key that `endsOn` takes (F1, say) ends the prompt at once, as Esc
// does, and is returned; the ordinary characters of the same codes stay
// typed text.
struct NumberOrKey {
  PromptEnd end = PromptEnd::Esc;
  std::optional<double> number;  // PromptEnd::Given
  KeyCode key;                   // PromptEnd::Key
};
NumberOrKey promptNumberOrKey(Platform& platform, std::string_view promptText,
                              const std::function<bool(const KeyCode&)>& endsOn, const PromptRoom& place = {});

// Asks until the reply is a number that `accept` takes; a reply refused,
// because it is no number or because `accept` refused it, shows `refusal`
// where "Redo from start" would stand. `end`, when given, tells an empty
// reply from Esc.
std::optional<double> promptNumberWhere(Platform& platform, std::string_view promptText, const PromptRoom& place,
                                        std::string_view refusal, const std::function<bool(double)>& accept,
                                        PromptEnd* end = nullptr);

// A text reply without its leading and trailing blanks; `end`, when given,
// tells an empty reply from Esc.
std::optional<std::string> promptString(Platform& platform, std::string_view promptText,
                                        const PromptRoom& place = {}, PromptEnd* end = nullptr);

// A whole number from `min` to `max`; anything else is refused like a bad number.
std::optional<long> promptWholeNumber(Platform& platform, std::string_view promptText, long min, long max,
                                      const PromptRoom& place = {});

}  // namespace ky
