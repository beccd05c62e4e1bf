#pragma once
#include <string>
#include <string_view>

namespace ky {

// A key code is one character for an ordinary key, or two (a zero character,
// then the scan code) for an extended key. An empty code means "no key".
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

// The last character of a key code: function keys, cursor keys, Esc and Enter
// are recognised by it alone, so ";" acts as F1 and "A" as F7.
inline char lastCharOf(std::string_view code) { return code.empty() ? '\0' : code.back(); }

}  // namespace ky
