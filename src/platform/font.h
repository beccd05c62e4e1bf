// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace ky {

// 8 x 16 glyphs in PC code page 437 order; row 0 is the top, bit 7 the left pixel.
extern const std::uint8_t kFontGlyphs[256][16];

// The Unicode character each code page 437 code stands for (0 for code 0;
// codes 1 to 31 and 127 are the symbols the page shows for them).
extern const char32_t kCodePageCharacters[256];

}  // namespace ky
