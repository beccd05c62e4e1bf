// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace ky {
namespace {

bool isBlank(const std::uint8_t* glyph) {
  return std::all_of(glyph, glyph + 16, [](std::uint8_t row) { return row == 0; });
}

TEST(Font, CharacterTwoFortyEightIsADegreeSign) {
  const std::uint8_t* degree = kFontGlyphs[248];
  // A small ring in the upper part of the cell and nothing below it.
  int top = -1, bottom = -1;
  for (int y = 0; y < 16; ++y) {
    if (degree[y] == 0) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  ASSERT_GE(top, 0);
  EXPECT_LE(bottom, 6);
  EXPECT_GE(bottom - top, 2);
  // Ring: the middle rows have a hole between two strokes.
  const std::uint8_t middle = degree[(top + bottom) / 2];
  int strokes = 0;
  for (int x = 0; x < 8; ++x) {
    bool on = middle & (0x80 >> x);
    bool leftOn = x > 0 && (middle & (0x80 >> (x - 1)));
    strokes += on && !leftOn;
  }
  EXPECT_EQ(strokes, 2);
}

TEST(Font, CodePageGlyphsAreThereForControlAndHighCodes) {
  EXPECT_TRUE(isBlank(kFontGlyphs[0]));
  EXPECT_TRUE(isBlank(kFontGlyphs[std::uint8_t{' '}]));
  const std::uint8_t* question = kFontGlyphs[std::uint8_t{'?'}];
  for (int code = 1; code < 256; ++code) {
    if (code == ' ' || code == 255 || code == '?') continue;  // 255 is a no-break space
    EXPECT_FALSE(isBlank(kFontGlyphs[code])) << code;
    EXPECT_NE(std::memcmp(kFontGlyphs[code], question, 16), 0) << code << " fell back to '?'";
  }
  // The full block and the upper half block.
  EXPECT_TRUE(std::all_of(kFontGlyphs[219], kFontGlyphs[219] + 16, [](std::uint8_t r) { return r == 0xFF; }));
  EXPECT_EQ(kFontGlyphs[223][0], 0xFF);
  EXPECT_EQ(kFontGlyphs[223][15], 0x00);
}

TEST(Font, LettersAreDistinct) {
  EXPECT_NE(std::memcmp(kFontGlyphs[std::uint8_t{'A'}], kFontGlyphs[std::uint8_t{'B'}], 16), 0);
  EXPECT_NE(std::memcmp(kFontGlyphs[std::uint8_t{'l'}], kFontGlyphs[std::uint8_t{'1'}], 16), 0);
}

}  // namespace
}  // namespace ky
