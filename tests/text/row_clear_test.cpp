// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/row_clear.h"

#include <gtest/gtest.h>

#include <string>

namespace ky {
namespace {

// Fills the bottom row and clears it from column 11, so ten x's remain, and the title in row 1
// proves that nothing moved up.
TEST(RowClear, ClearToRowEndBlanksWithoutScrolling) {
  Framebuffer screen;
  screen.printAt(1, 1, "title");
  screen.locate(30, 1);
  screen.printInline(std::string(80, 'x'));
  clearToRowEnd(screen, 30, 11);
  EXPECT_EQ(screen.rowText(30), std::string(10, 'x') + std::string(70, ' '));
  EXPECT_EQ(screen.rowText(1).substr(0, 5), "title");
}

}  // namespace
}  // namespace ky
