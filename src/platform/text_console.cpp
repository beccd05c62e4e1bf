// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_console.h"

#include <algorithm>

#include "platform/font.h"
#include "format/utf8_text.h"
#include "platform/code_page.h"

namespace ky {

namespace {

// Keeps a grid of character cells and the pixels that show them in step. Text goes from print or
// printInline through pageCodeOf to putCharacter, which wraps when needed and has drawCell store
// the cell and paint its glyph. Rows and columns count from 1, so each offset subtracts 1. The
// pixel plane is passed in and not kept, so grid and screen agree only while the caller hands over
// the same plane.
constexpr int kCellWidthPx = 8;
constexpr int kCellHeightPx = 16;
constexpr int kWidthPx = kRasterWidthPx;

}  // namespace

TextConsole::TextConsole() { cells_.fill(TextCell{}); }

void TextConsole::clear() {
  cells_.fill(TextCell{});
  cursorRow_ = top_;
  cursorColumn_ = 1;
}

// Only the low four bits count, so 17 becomes 1.
void TextConsole::setColour(int colour) { colour_ = colour & 15; }
int TextConsole::colour() const { return colour_; }

void TextConsole::setArea(int topRow, int bottomRow) {
  topRow = std::clamp(topRow, 1, kRows);
  bottomRow = std::clamp(bottomRow, 1, kRows);
  // Bounds given in reverse are accepted: 20, 5 sets rows 5 to 20.
  if (topRow > bottomRow) std::swap(topRow, bottomRow);
  top_ = topRow;
  bottom_ = bottomRow;
  cursorRow_ = top_;
  cursorColumn_ = 1;
}

int TextConsole::areaTop() const { return top_; }
int TextConsole::areaBottom() const { return bottom_; }

void TextConsole::locate(int row, int column) {
  cursorRow_ = std::clamp(row, 1, kRows);
  // Column 81, the full-row state, cannot be set from here; only putCharacter reaches it.
  cursorColumn_ = std::clamp(column, 1, kColumns);
}

int TextConsole::cursorRow() const { return cursorRow_; }
int TextConsole::cursorColumn() const { return cursorColumn_; }

namespace {

std::uint8_t* cellPixels(RasterPixels& pixels, int row, int column) {
  return pixels.data() + static_cast<std::size_t>(row - 1) * kCellHeightPx * kWidthPx +
         static_cast<std::size_t>(column - 1) * kCellWidthPx;
}

void paintCell(RasterPixels& pixels, int row, int column, TextCell cell) {
  std::uint8_t* out = cellPixels(pixels, row, column);
  for (int y = 0; y < kCellHeightPx; ++y, out += kWidthPx) {
    const std::uint8_t bits = kFontGlyphs[cell.character][y];
    // The highest bit is the leftmost pixel: 0xC0 lights x 0 and 1. Unlit pixels are written as 0,
    // which also wipes an old glyph or cursor bar.
    for (int x = 0; x < kCellWidthPx; ++x) out[x] = (bits & (0x80 >> x)) ? cell.colour : 0;
  }
}

bool inGrid(int row, int column) {
  return row >= 1 && row <= TextConsole::kRows && column >= 1 && column <= TextConsole::kColumns;
}

}  // namespace

void TextConsole::drawCell(RasterPixels& pixels, int row, int column, std::uint8_t character) {
  const TextCell cell{character, static_cast<std::uint8_t>(colour_)};
  cells_[static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1)] = cell;
  paintCell(pixels, row, column, cell);
}

void TextConsole::putCharacter(RasterPixels& pixels, std::uint8_t character) {
  // The wrap waits for the next character. A text of exactly 80 characters leaves the cursor at
  // column 81, and the line end in print then moves down one row, not two.
  if (cursorColumn_ > kColumns) lineEnd(pixels);
  drawCell(pixels, cursorRow_, cursorColumn_, character);
  ++cursorColumn_;
}

void TextConsole::lineEnd(RasterPixels& pixels) {
  cursorColumn_ = 1;
  // Only the area's bottom row scrolls. Below the area the cursor steps down to row 30 and stays
  // there, so later lines overwrite that row.
  if (cursorRow_ == bottom_) {
    scrollArea(pixels);
  } else if (cursorRow_ < kRows) {
    ++cursorRow_;
  }
}

void TextConsole::scrollArea(RasterPixels& pixels) {
  const std::size_t rowCells = kColumns, rowPixels = std::size_t(kCellHeightPx) * kWidthPx;
  auto cellRow = [&](int row) { return cells_.begin() + static_cast<std::ptrdiff_t>(std::size_t(row - 1) * rowCells); };
  auto pixelRow = [&](int row) { return pixels.begin() + static_cast<std::ptrdiff_t>(std::size_t(row - 1) * rowPixels); };
  // A forward copy is right for these overlapping ranges because the target begins before the
  // source. In an area of one row the source is empty and only the fills below act.
  std::copy(cellRow(top_ + 1), cellRow(bottom_ + 1), cellRow(top_));
  std::copy(pixelRow(top_ + 1), pixelRow(bottom_ + 1), pixelRow(top_));
  std::fill(cellRow(bottom_), cellRow(bottom_ + 1), TextCell{});
  std::fill(pixelRow(bottom_), pixelRow(bottom_ + 1), 0);
}

void TextConsole::print(RasterPixels& pixels, std::string_view text) {
  const int room = kColumns - cursorColumn_ + 1;
  // At column 75 there is room for 6 characters, so a text of 7 starts on the next row. From
  // column 1 a long text is not moved, and putCharacter wraps it at column 80.
  if (cursorColumn_ > 1 && characterCount(text) > static_cast<std::size_t>(room)) lineEnd(pixels);
  printInline(pixels, text);
  lineEnd(pixels);
}

void TextConsole::printInline(RasterPixels& pixels, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character c = characterAt(text, at);
    putCharacter(pixels, pageCodeOf(c.codePoint));
    at += c.length;
  }
}

void TextConsole::drawCursor(RasterPixels& pixels, int row, int column) {
  if (!inGrid(row, column)) return;
  std::uint8_t* out = cellPixels(pixels, row, column);
  for (std::ptrdiff_t y = kCursorTopPx; y < kCursorTopPx + kCursorHeightPx; ++y)
    std::fill(out + y * kWidthPx, out + y * kWidthPx + kCellWidthPx, static_cast<std::uint8_t>(colour_));
}

void TextConsole::eraseCursor(RasterPixels& pixels, int row, int column) {
  // Repainting from the stored cell brings back the character and its own colour, whatever the
  // text colour is now.
  if (inGrid(row, column)) paintCell(pixels, row, column, cellAt(row, column));
}

TextCell TextConsole::cellAt(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return TextCell{};
  return cells_[static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1)];
}

std::string TextConsole::rowText(int row) const {
  std::string text(kColumns, ' ');
  // These bytes are code page 437 codes, not UTF-8.
  for (int column = 1; column <= kColumns; ++column) text[std::size_t(column - 1)] = static_cast<char>(cellAt(row, column).character);
  return text;
}

}  // namespace ky
