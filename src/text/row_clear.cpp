// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/row_clear.h"

#include <cstddef>
#include <string>

namespace ky {

void clearToRowEnd(Framebuffer& screen, int row, int column) {
  if (column < 1 || column > Framebuffer::kColumns) return;
  // Printed without a line end: the last row of the text area must not scroll.
  screen.locate(row, column);
  screen.printInline(std::string(static_cast<std::size_t>(Framebuffer::kColumns - column + 1), ' '));
}

}  // namespace ky
