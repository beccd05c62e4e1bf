// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names, paths and file lines are kept as the UTF-8 bytes typed or read. On
// the screen every character takes one cell (platform/code_page.h gives the
// glyph). A byte that begins no well-formed character (a file in another
// encoding, say) counts as one character of its own, so every byte of any
// text lands in some cell and nothing is lost on the way to the screen.
#include <cstddef>
#include <string>
#include <string_view>

namespace ky {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Utf8Character {
  char32_t codePoint = 0;  // kReplacementCharacter for a byte that begins no character
  std::size_t length = 0;  // its bytes (1 for such a byte)
};

// The character that begins at byte `at` (before the end of `text`).
Utf8Character characterAt(std::string_view text, std::size_t at);

std::size_t characterCount(std::string_view text);
// The bytes of the first `count` characters (the whole text when it has fewer).
std::size_t bytesOfFirst(std::string_view text, std::size_t count);
// The byte at which the last `count` characters begin (0 when it has fewer).
std::size_t startOfLast(std::string_view text, std::size_t count);

// One whole well-formed character, no more and no less.
bool isOneCharacter(std::string_view text);

// `text` without a leading byte-order mark.
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace ky
