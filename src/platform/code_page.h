// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screen's cells hold: code page 437 codes, one per character of
// the UTF-8 text printed (format/utf8_text.h counts the characters).
#include <cstdint>
#include <string>
#include <string_view>

namespace ky {

// The cell code of the replacement mark, for a character the page has no
// glyph for: the page's small black square.
inline constexpr std::uint8_t kReplacementCode = 0xFE;

// The code page 437 code that shows `codePoint`: ASCII and the control codes
// as themselves, the page's other characters at their codes, anything else
// kReplacementCode.
std::uint8_t pageCodeOf(char32_t codePoint);

// The cell codes `text` fills on the screen, one per character.
std::string pageCodesOf(std::string_view text);

}  // namespace ky
