#pragma once
// Names, paths and file lines are kept as the UTF-8 bytes typed or read. On
// the screen every character takes one cell and shows its code page 437
// glyph, or the replacement mark when the page has none. A byte that begins
// no well-formed character (a file in another encoding, say) counts as one
// character of its own and shows the mark too, so every byte of any text
// lands in some cell and nothing is lost on the way to the screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ky {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
// The cell code of the replacement mark: the page's small black square.
inline constexpr std::uint8_t kReplacementCode = 0xFE;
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

// The code page 437 code that shows `codePoint`: ASCII and the control codes
// as themselves, the page's other characters at their codes, anything else
// kReplacementCode.
std::uint8_t pageCodeOf(char32_t codePoint);

// The cell codes `text` fills on the screen, one per character.
std::string pageCodesOf(std::string_view text);

// `text` without a leading byte-order mark.
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace ky
