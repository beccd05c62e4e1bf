// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster.h"
#include "platform/text_console.h"
#include "platform/turtle_path.h"

namespace ky {

struct Rgb6 {
  std::uint8_t red = 0, green = 0, blue = 0;  // 0..63 each
};

// The 640 x 480, 16-colour screen with its 30 x 80 text grid: the one place
// that knows pixels. It holds palette indices; the palette is applied when a
// frame is shown, so a palette change recolours the whole screen at once.
// All graphics calls take world coordinates of the current world window
// (y upward) and round to the nearest pixel (the pixel work is raster.h);
// pixels outside the screen are clipped. The text calls are the text
// console's (text_console.h), the paths the turtle language's (turtle_path.h).
class Framebuffer {
 public:
  static constexpr int kWidthPx = kRasterWidthPx;
  static constexpr int kHeightPx = kRasterHeightPx;
  static constexpr int kRows = TextConsole::kRows;
  static constexpr int kColumns = TextConsole::kColumns;

  Framebuffer();  // standard VGA palette, all pixels 0, text area rows 1..30, cursor 1,1, colour 15

  // Palette.
  void setPalette(int index, int red, int green, int blue);
  Rgb6 palette(int index) const;
  // The 16 entries as 0xRRGGBB (6-bit levels scaled to 8 bits) for showing.
  std::array<std::uint32_t, 16> paletteRgb() const;

  // Whole screen: every pixel to colour 0, every text cell blank, cursor to
  // the top of the text area.
  void clear();
  // Every pixel to `colour` (text cells untouched).
  void fill(int colour);

  // World window: (x1, y1) is the bottom left, (x2, y2) the top right; x1
  // maps to pixel column 0 and x2 to 639, y2 to pixel row 0 and y1 to 479.
  void setWorldWindow(double x1, double y1, double x2, double y2);
  int toColumn(double x) const;
  int toRow(double y) const;

  // Graphics; each call leaves the graphics position at its last point.
  void moveTo(double x, double y);
  void setPixel(double x, double y, int colour);
  // `pattern` is a 16-bit line style, bit 15 first (0x8888: one on, three off).
  void line(double x1, double y1, double x2, double y2, int colour, std::uint16_t pattern = 0xFFFF);
  void box(double x1, double y1, double x2, double y2, int colour);
  void filledBox(double x1, double y1, double x2, double y2, int colour);
  void circle(double x, double y, double radius, int colour);
  // Flood fill from (x, y) with `fillColour` up to pixels of `borderColour`.
  void floodFill(double x, double y, int fillColour, int borderColour);
  // A turtle path (turtle_path.h) from the graphics position; unit and
  // colour persist between calls.
  void drawPath(std::string_view path);

  // Text, by the text console's rules (text_console.h).
  void setTextColour(int colour);
  int textColour() const;
  // Rows of the text area (rows outside it never scroll); the cursor goes to
  // column 1 of its top row.
  void setTextArea(int topRow, int bottomRow);
  int textAreaTop() const;
  int textAreaBottom() const;
  void locate(int row, int column);
  int cursorRow() const;
  int cursorColumn() const;  // 81 when the row is full: the next character goes to the next row
  void print(std::string_view text);            // then a line end
  void printInline(std::string_view text);      // no line end (prompt echo)
  void printAt(int row, int column, std::string_view text);  // locate + print
  // The typing cursor at a cell, drawn in the pixels only (text_console.h).
  void drawTextCursor(int row, int column);
  void eraseTextCursor(int row, int column);

  // Reading back (tests, screenshots, presenting).
  std::uint8_t pixelAt(int column, int row) const;
  const std::vector<std::uint8_t>& pixels() const;  // row-major, 640 x 480
  TextCell cellAt(int row, int column) const;
  std::string rowText(int row) const;  // the 80 characters of a row

  // The graphics position and path state, for the turtle numbers' callers.
  double positionX() const;
  double positionY() const;

  // Bands of 16 pixel rows (one text row each, band 0 at the top): bit b is
  // set when a call since the last take may have changed a pixel of band b.
  // Showing a frame compares only these bands with what is shown.
  static constexpr int kBandRows = 16;
  static constexpr std::uint32_t kAllBands = (1u << (kHeightPx / kBandRows)) - 1;
  std::uint32_t drawnBands() const { return drawnBands_; }
  // The bands drawn since the last take; none are marked afterwards.
  std::uint32_t takeDrawnBands();

 private:
  double columnOf(double x) const;  // fractional pixel column of a world x
  double rowOf(double y) const;     // fractional pixel row of a world y
  double worldXOf(double column) const;
  double worldYOf(double row) const;
  // Marks the bands of pixel rows row1..row2 (either order, fractional,
  // widened by the margin, a pixel for the rounding of drawn lines) as drawn.
  void markRows(double row1, double row2, double marginPx = 1);
  // Marks the text rows from `firstRow` to the last one a print wrote.
  void markTextRows(int firstRow, bool lineEnded);

  RasterPixels pixels_;
  std::array<Rgb6, 16> palette_;
  TextConsole console_;
  bool windowSet_ = false;  // before the first window, coordinates are plain pixels
  double windowX1_ = 0, windowY1_ = 0, windowX2_ = kWidthPx - 1, windowY2_ = kHeightPx - 1;
  double positionX_ = 0, positionY_ = 0;
  TurtleStyle pathStyle_;
  std::uint32_t drawnBands_ = kAllBands;
};

// The frame as 0xRRGGBB pixels through the current palette, row-major 640 x
// 480 (`out` holds kWidthPx * kHeightPx values). Used to show and to save.
void renderRgb(const Framebuffer& screen, std::uint32_t* out);

}  // namespace ky
