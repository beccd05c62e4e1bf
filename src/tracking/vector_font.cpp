// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/vector_font.h"

#include <algorithm>
#include <cmath>

namespace ky {
namespace {

// One path per digit; each starts at the lower-left corner of a 4 x 8 unit
// cell and all but the 1 end there too (the 1 ends one unit to the right).
constexpr const char* kDigitPaths[10] = {
    "r4 u8 l4 d8",
    "br3 u8 bd8 bl2",
    "bu8 r4 d4 l4 d4 r4 bl4",
    "bu8 r4 d8 l4 bu4 r4 bd4 bl4",
    "bu8 d4 r4 bu4 d8 bl4",
    "bu8 br4 l4 d4 r4 d4 l4",
    "bu4 r4 d4 l4 u8 r4 bd8 bl4",
    "bu8 r4 d8 bl4",
    "r4 u8 l4 d4 r4 bl4 d4",
    "r4 u8 l4 d4 r4 bd4 bl4",
};
constexpr const char* kNextCell = "bl8";
constexpr const char* kMinusSign = "br6 bu4 l5";
constexpr const char* kPlusSign = "br6 bu4 l5 br3 bu3 d6";

}  // namespace

void drawVectorNumber(Framebuffer& screen, float value, std::int16_t withSign) {
  const bool negative = value < 0;
  const double magnitude = std::fabs(double(value));
  int n = int(std::min(std::floor(magnitude), 32767.0));
  screen.drawPath("s3");
  screen.drawPath("c8");
  if (magnitude == 0) {
    screen.drawPath(kDigitPaths[0]);
    return;
  }
  if (n < 1) return;
  while (n != 0) {
    screen.drawPath(kDigitPaths[n % 10]);
    screen.drawPath(kNextCell);
    n /= 10;
  }
  if (withSign != 0) screen.drawPath(negative ? kMinusSign : kPlusSign);
}

void drawVectorNumberAt(Framebuffer& screen, double x, double y, float value,
                        std::int16_t withSign) {
  // Only the pen moves: a plotted anchor would stay as a stray dot beside
  // the digits that do not cover their cell's lower-left corner (1, 4, 7).
  screen.moveTo(x, y);
  drawVectorNumber(screen, value, withSign);
}

}  // namespace ky
