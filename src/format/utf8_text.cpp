// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/utf8_text.h"

namespace ky {

namespace {

// Walks UTF-8 text one character at a time, so that counts, cut offsets and the single-character
// test agree on where characters begin. They all rest on decode, which reports a length of at
// least 1 even for malformed bytes, so the loops always advance. Its callers must pass an offset
// inside the text, because the first byte is read unchecked.
bool inRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The well-formed sequences of the Unicode standard (no overlong forms, no
// surrogates, nothing above U+10FFFF): the range of the second byte depends
// on the first, every further byte is 80..BF.
Utf8Character decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return {first, 1};
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  char32_t value = 0;
  if (inRange(first, 0xC2, 0xDF)) {
    length = 2, value = first & 0x1F;
  } else if (inRange(first, 0xE0, 0xEF)) {
    length = 3, value = first & 0x0F;
    // After E0, a second byte below A0 would encode a value under U+0800, which two bytes already
    // hold.
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
  } else if (inRange(first, 0xF0, 0xF4)) {
    length = 4, value = first & 0x07;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return {kReplacementCharacter, 1};
  }
  // A sequence cut off by the end of the text gives up only its first byte.
  if (text.size() - at < length) return {kReplacementCharacter, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(i);
    // Consuming one byte on failure lets the next be decoded afresh: E2 41 gives a replacement,
    // then "A".
    if (!inRange(next, i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) return {kReplacementCharacter, 1};
    value = (value << 6) | (next & 0x3F);
  }
  return {value, length};
}

}  // namespace

Utf8Character characterAt(std::string_view text, std::size_t at) { return decode(text, at); }

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += decode(text, at).length) ++count;
  return count;
}

std::size_t bytesOfFirst(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (; at < text.size() && count > 0; --count) at += decode(text, at).length;
  return at;
}

std::size_t startOfLast(std::string_view text, std::size_t count) {
  const std::size_t total = characterCount(text);
  // The early 0 also keeps the unsigned subtraction from wrapping.
  return total <= count ? 0 : bytesOfFirst(text, total - count);
}

bool isOneCharacter(std::string_view text) {
  if (text.empty()) return false;
  const Utf8Character c = decode(text, 0);
  // A malformed single byte has length 1 too, so length alone proves nothing; the literal lets a
  // genuinely encoded U+FFFD pass.
  return c.length == text.size() && (c.codePoint != kReplacementCharacter || text == "\xEF\xBF\xBD");
}

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

}  // namespace ky
