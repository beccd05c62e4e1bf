#pragma once
#include <cstdint>

namespace ky {

// 8 x 16 glyphs in PC code page 437 order; row 0 is the top, bit 7 the left pixel.
extern const std::uint8_t kFontGlyphs[256][16];

}  // namespace ky
