// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text console on the framebuffer: a 30 x 80 grid of 8 x 16 cells with a
// shadow of what each holds (character and colour), a cursor, a text colour
// and a text area of rows that scrolls. Every print ends its line (the cursor
// goes to column 1 of the next row); a text that does not fit from its column
// to column 80 starts at column 1 of the next row; a line end on the last row
// of the text area scrolls that area up by one row. Cells are drawn in the
// text colour on colour 0, into the pixel plane each call is given. Text is
// UTF-8; a cell holds the code page 437 code that shows its character.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/raster.h"

namespace ky {

struct TextCell {
  std::uint8_t character = ' ';  // code page 437
  std::uint8_t colour = 0;
};

class TextConsole {
 public:
  static constexpr int kRows = 30;
  static constexpr int kColumns = 80;

  TextConsole();  // all cells blank, text area rows 1..30, cursor 1,1, colour 15

  // Every cell blank, the cursor to the top of the text area (the pixels are
  // the caller's).
  void clear();

  void setColour(int colour);
  int colour() const;
  // Rows of the text area (rows outside it never scroll); the cursor goes to
  // column 1 of its top row.
  void setArea(int topRow, int bottomRow);
  int areaTop() const;
  int areaBottom() const;
  void locate(int row, int column);
  int cursorRow() const;
  int cursorColumn() const;  // 81 when the row is full: the next character goes to the next row

  // UTF-8 text, one cell per character (utf8_text.h).
  void print(RasterPixels& pixels, std::string_view text);        // then a line end
  void printInline(RasterPixels& pixels, std::string_view text);  // no line end (prompt echo)
  // The typing cursor: a bar along the foot of a cell, in the text colour.
  // Only the pixels show it: the cell keeps its character, and printing
  // into the cell takes the bar away.
  void drawCursor(RasterPixels& pixels, int row, int column);
  void eraseCursor(RasterPixels& pixels, int row, int column);  // the cell as it holds
  static constexpr int kCursorTopPx = 13, kCursorHeightPx = 2;  // pixel rows of the bar in its cell

  TextCell cellAt(int row, int column) const;  // blank outside the grid
  std::string rowText(int row) const;          // the 80 characters of a row

 private:
  void drawCell(RasterPixels& pixels, int row, int column, std::uint8_t character);
  void putCharacter(RasterPixels& pixels, std::uint8_t character);
  void lineEnd(RasterPixels& pixels);
  void scrollArea(RasterPixels& pixels);

  std::array<TextCell, std::size_t(kRows) * kColumns> cells_;
  int colour_ = 15;
  int top_ = 1, bottom_ = kRows;
  int cursorRow_ = 1, cursorColumn_ = 1;  // column 81: the row is full, the next character wraps
};

}  // namespace ky
