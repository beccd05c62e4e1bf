// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "format/utf8_text.h"

namespace ky {

// A key code is one character for an ordinary key (the UTF-8 bytes of what
// the key typed: "a", "1", "\xC3\xA4" for a-umlaut), or two bytes (a zero
// character, then the scan code) for an extended key. An empty code means
// "no key". The last byte of a typed character beyond ASCII is 128 or more,
// so it never reads as Esc, Enter or a function key.
using KeyCode = std::string;

namespace scan {
inline constexpr char F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                      F9 = 67, F10 = 68, F11 = (char)133, F12 = (char)134;
inline constexpr char Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                      PgDn = 81, Insert = 82, Delete = 83;
}  // namespace scan

inline constexpr char kEsc = 27;
inline constexpr char kEnter = 13;
inline constexpr char kBackspace = 8;

inline KeyCode extendedKey(char scanCode) { return KeyCode{'\0', scanCode}; }

inline bool isExtendedKey(std::string_view code) { return code.size() == 2 && code[0] == '\0'; }

// A code that types one character: printable ASCII or a well-formed UTF-8
// character beyond it (not a control code, not an extended key).
inline bool isTypedCharacter(std::string_view code) {
  if (code.size() == 1) return code[0] >= 32 && code[0] < 127;
  if (!isOneCharacter(code)) return false;
  const char32_t c = characterAt(code, 0).codePoint;
  return c >= 0xA0;  // U+0080..U+009F are control codes too
}

// The last character of a key code: function keys, cursor keys, Esc and Enter
// are recognised by it alone, so ";" acts as F1 and "A" as F7.
inline char lastCharOf(std::string_view code) { return code.empty() ? '\0' : code.back(); }

}  // namespace ky
