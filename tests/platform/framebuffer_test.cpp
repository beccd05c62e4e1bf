// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/framebuffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/screenshot.h"

namespace ky {
namespace {

// Draws shapes, paths and text on a Framebuffer and reads the pixels, cells, cursor and pen back,
// then does the same for the screenshot files it is written to. Without a world window,
// coordinates are columns and rows with y downwards; the two helper windows keep one unit per
// pixel but turn y upwards. Many tests pair a few exact pixels with countColour, so that stray or
// missing pixels show up too. Each test starts from a fresh, black framebuffer.
void setScreenWindow(Framebuffer& fb) { fb.setWorldWindow(1, 1, 640, 480); }
// Puts the origin at column 323, row 183: the column is 323 + x and the row 183 - y.
void setPlotWindow(Framebuffer& fb) { fb.setWorldWindow(-323, -296, 316, 183); }

// Counts palette numbers, not RGB values, so changing the palette does not alter the result.
int countColour(const Framebuffer& fb, int colour) {
  int n = 0;
  for (auto p : fb.pixels()) n += p == colour;
  return n;
}

struct MappingCase {
  const char* window;
  double x, y;
  int column, row;
};

TEST(FramebufferWindow, MapsWorldPointsToPixels) {
  // Points round to the nearest pixel. On the screen window, x 152.5 is 151.5 from the left and
  // gives column 152; y 63.4 is 416.6 from the top and gives row 417.
  const MappingCase cases[] = {
      {"none", 0, 0, 0, 0},          {"none", 639, 479, 639, 479},  {"none", 10.4, 20.6, 10, 21},
      {"screen", 1, 1, 0, 479},      {"screen", 640, 480, 639, 0},  {"screen", 26, 414, 25, 66},
      {"screen", 152.5, 63.4, 152, 417},
      {"plot", 0, 0, 323, 183},      {"plot", -323, -296, 0, 479},  {"plot", 316, 183, 639, 0},
      {"plot", 117, 0, 440, 183},    {"plot", 0, -78, 323, 261},    {"plot", -0.4, 0.6, 323, 182},
  };
  for (const auto& c : cases) {
    Framebuffer fb;
    if (std::string(c.window) == "screen") setScreenWindow(fb);
    if (std::string(c.window) == "plot") setPlotWindow(fb);
    EXPECT_EQ(fb.toColumn(c.x), c.column) << c.window << " x " << c.x;
    EXPECT_EQ(fb.toRow(c.y), c.row) << c.window << " y " << c.y;
  }
}

TEST(FramebufferLine, PatternOneOnThreeOffRunsAlongTheLine) {
  Framebuffer fb;
  // 0x8888 is the bits 1000 four times over, so the line lights columns 10, 14, 18, 22, 26 and 30.
  fb.line(10, 5, 30, 5, 4, 0x8888);
  for (int column = 0; column < 40; ++column) {
    bool on = column >= 10 && column <= 30 && (column - 10) % 4 == 0;
    EXPECT_EQ(fb.pixelAt(column, 5), on ? 4 : 0) << column;
  }
  EXPECT_EQ(countColour(fb, 4), 6);
  EXPECT_EQ(fb.positionX(), 30);
}

TEST(FramebufferLine, SolidDiagonalHitsBothEndsAndOnePixelPerStep) {
  Framebuffer fb;
  setPlotWindow(fb);
  // The longer side has 40 steps, and the starting pixel makes 41.
  fb.line(0, 0, 40, 20, 7);
  EXPECT_EQ(fb.pixelAt(323, 183), 7);
  EXPECT_EQ(fb.pixelAt(363, 163), 7);
  EXPECT_EQ(countColour(fb, 7), 41);
}

TEST(FramebufferLine, HugeLinesAreClippedToTheScreen) {
  Framebuffer fb;
  auto start = std::chrono::steady_clock::now();
  // The time limit shows that clipping comes before the pixel loop; stepping through 1e12 units
  // would take far longer than a second.
  fb.line(-1e12, 100, 1e12, 100, 2);
  fb.line(320, -1e30, 320, 1e30, 3, 0x8888);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(fb.pixelAt(0, 100), 2);
  EXPECT_EQ(fb.pixelAt(639, 100), 2);
  // Row 100 is a multiple of 4, so the dotted vertical line lights it and takes the crossing pixel
  // at column 320.
  EXPECT_EQ(countColour(fb, 2), 639);  // one pixel taken by the vertical line
  EXPECT_EQ(countColour(fb, 3), 120);  // one in four of 480 rows
}

TEST(FramebufferBox, OutlineAndFilledBoxCoverTheirCorners) {
  Framebuffer fb;
  setScreenWindow(fb);
  fb.filledBox(17, 414, 20, 417, 15);  // columns 16..19, rows 63..66
  EXPECT_EQ(countColour(fb, 15), 16);
  EXPECT_EQ(fb.pixelAt(16, 63), 15);
  EXPECT_EQ(fb.pixelAt(19, 66), 15);
  fb.box(101, 101, 111, 106, 8);  // columns 100..110, rows 374..379
  // Two full rows of 11 pixels, and 4 more on each side between them, since the corners count
  // once.
  EXPECT_EQ(countColour(fb, 8), 2 * 11 + 2 * 4);
  EXPECT_EQ(fb.pixelAt(100, 374), 8);
  EXPECT_EQ(fb.pixelAt(110, 379), 8);
  EXPECT_EQ(fb.pixelAt(105, 376), 0);
}

TEST(FramebufferCircle, ExtentIsTheRadiusInEveryDirection) {
  Framebuffer fb;
  setPlotWindow(fb);
  fb.circle(0, 0, 117, 8);
  // The limits start beyond the opposite edges, so the first pixel found sets all four.
  int left = 640, right = -1, top = 480, bottom = -1;
  for (int row = 0; row < 480; ++row) {
    for (int column = 0; column < 640; ++column) {
      if (fb.pixelAt(column, row) != 8) continue;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  EXPECT_EQ(left, 323 - 117);
  EXPECT_EQ(right, 323 + 117);
  EXPECT_EQ(top, 183 - 117);
  EXPECT_EQ(bottom, 183 + 117);
  EXPECT_EQ(fb.pixelAt(323, 183), 0);
  // A pixel on the diagonal, at radius 117 / sqrt 2 from the centre.
  EXPECT_EQ(fb.pixelAt(323 + 83, 183 - 82), 8);
}

TEST(FramebufferCircle, TinyRadiiGiveSmallRings) {
  Framebuffer fb;
  setPlotWindow(fb);
  // The centre is pixel (333, 173). Just its four direct neighbours are lit and the centre stays
  // black.
  fb.circle(10, 10, 1.2, 8);
  EXPECT_EQ(countColour(fb, 8), 4);
  EXPECT_EQ(fb.pixelAt(334, 173), 8);
  EXPECT_EQ(fb.pixelAt(333, 172), 8);
  EXPECT_EQ(fb.pixelAt(333, 173), 0);
}

TEST(FramebufferFloodFill, StopsAtItsBorderAndPaintsOverOtherColours) {
  Framebuffer fb;
  fb.box(50, 50, 100, 90, 15);
  fb.setPixel(70, 70, 8);  // a stray pixel inside
  fb.line(0, 120, 639, 120, 4);  // colour 4 outside is not a border
  // The fill is bounded by colour 15 alone; any other colour inside, such as the stray pixel, is
  // painted over.
  fb.floodFill(75, 75, 4, 15);
  EXPECT_EQ(fb.pixelAt(51, 51), 4);
  EXPECT_EQ(fb.pixelAt(99, 89), 4);
  EXPECT_EQ(fb.pixelAt(70, 70), 4);
  EXPECT_EQ(fb.pixelAt(50, 50), 15);
  EXPECT_EQ(fb.pixelAt(49, 70), 0);
  EXPECT_EQ(fb.pixelAt(101, 70), 0);
  EXPECT_EQ(fb.pixelAt(75, 91), 0);
  // The inside is columns 51 to 99 by rows 51 to 89, 49 * 39 pixels; the line below adds its own
  // 640.
  EXPECT_EQ(countColour(fb, 4), 49 * 39 + 640);
}

TEST(FramebufferFloodFill, WhiteDiscInsideAWhiteCircle) {
  Framebuffer fb;
  setPlotWindow(fb);
  fb.line(-200, 0, 200, 0, 7);  // axis crossing the circle, painted over inside
  // The radius is 119.925, so column offset 100 lies inside the circle and 130 outside.
  fb.circle(0, 0, 1.025 * 117, 15);
  // Fill and border share one colour here, so the axis in colour 7 must be painted over and not
  // taken for an edge.
  fb.floodFill(5, 5, 15, 15);
  EXPECT_EQ(fb.pixelAt(323, 183), 15);
  EXPECT_EQ(fb.pixelAt(323 + 100, 183), 15);
  EXPECT_EQ(fb.pixelAt(323 + 130, 183), 7);  // outside the circle the axis stays
  EXPECT_EQ(fb.pixelAt(323, 183 + 125), 0);
  EXPECT_EQ(fb.pixelAt(0, 0), 0);
}

TEST(FramebufferFloodFill, StartOnTheBorderOrOffScreenDoesNothing) {
  Framebuffer fb;
  fb.box(10, 10, 20, 20, 15);
  // Column 10 is the left side of the box, so the starting point already has the border colour.
  fb.floodFill(10, 15, 4, 15);
  fb.floodFill(-5, 900, 4, 15);
  EXPECT_EQ(countColour(fb, 4), 0);
}

// Digit cells of the vector numbers: unit 3/4 pixel, so lengths are fractional.
TEST(FramebufferPath, UnitThreeQuartersKeepsTheFractionalPen) {
  Framebuffer fb;
  setPlotWindow(fb);
  // Setting the pixel also places the pen, and the path starts from there.
  fb.setPixel(1, 2, 8);  // pixel (324, 181)
  // The unit is a quarter of the number after s, so s3 makes 8 steps 6 pixels long. Unit and
  // colour stay in force for later drawPath calls.
  fb.drawPath("s3");
  fb.drawPath("c8");
  fb.drawPath("r4 u8 l4 d8");  // digit 0: a 3 x 6 pixel outline
  EXPECT_EQ(fb.pixelAt(327, 181), 8);
  EXPECT_EQ(fb.pixelAt(327, 175), 8);
  EXPECT_EQ(fb.pixelAt(324, 175), 8);
  EXPECT_EQ(fb.pixelAt(325, 178), 0);
  EXPECT_EQ(fb.pixelAt(328, 181), 0);
  EXPECT_EQ(fb.pixelAt(324, 174), 0);
  // The outline is 4 pixels wide and 7 high: two rows of 4 and two sides of 5 between them.
  EXPECT_EQ(countColour(fb, 8), 2 * 4 + 2 * 5);
  // Digit 1 then a step to the next cell: the pen ends 2.25 - 1.5 - 6 pixels on.
  fb.drawPath("br3 u8 bd8 bl2 bl8");
  EXPECT_EQ(fb.pixelAt(326, 178), 8);  // the stroke of the 1 at 324 + 2.25
  // The pen keeps its fraction in world units, here -4.25. Rounding it after each move would let a
  // row of digits drift out of place.
  EXPECT_DOUBLE_EQ(fb.positionX(), 1 + 2.25 - 1.5 - 6);
  EXPECT_DOUBLE_EQ(fb.positionY(), 2);
  fb.drawPath("r4");  // from 318.75 to 321.75
  // The stroke runs from 318.75 to 321.75, which round to columns 319 and 322.
  EXPECT_EQ(fb.pixelAt(318, 181), 0);
  EXPECT_EQ(fb.pixelAt(319, 181), 8);
  EXPECT_EQ(fb.pixelAt(322, 181), 8);
  EXPECT_EQ(fb.pixelAt(323, 181), 0);
}

TEST(FramebufferPath, ScreenDirectionsBlanksColourAndUnknownLetters) {
  Framebuffer fb;
  setScreenWindow(fb);
  fb.moveTo(1, 1);  // bottom left pixel (0, 479)
  fb.drawPath("c8 r639 u479");
  EXPECT_EQ(fb.pixelAt(639, 479), 8);
  EXPECT_EQ(fb.pixelAt(639, 0), 8);
  EXPECT_EQ(fb.pixelAt(0, 0), 0);
  fb.moveTo(1, 1);
  // Blanks between a letter and its number are accepted, and unknown letters are skipped without
  // ending the path.
  fb.drawPath("c 15 x u 479 ? r639");
  EXPECT_EQ(fb.pixelAt(0, 0), 15);
  EXPECT_EQ(fb.pixelAt(638, 0), 15);
  EXPECT_EQ(fb.pixelAt(0, 240), 15);
  // The first path lit 640 + 480 - 1 pixels; the second covers its two end corners, (0, 479) and
  // (639, 0).
  EXPECT_EQ(countColour(fb, 8), 640 + 480 - 3);  // less the corners drawn over in white
  EXPECT_EQ(countColour(fb, 15), 480 + 640 - 1);
  fb.clear();
  fb.moveTo(101, 101);
  // The b lifts the pen for one move only: u 4 goes from row 379 to 375 unseen, then r2 draws. The
  // colour set before clear is still in use.
  fb.drawPath("b u 4 r2");  // blanks inside a blind move
  EXPECT_EQ(fb.pixelAt(100, 379), 0);
  EXPECT_EQ(fb.pixelAt(100, 375), 15);
  EXPECT_EQ(fb.pixelAt(102, 375), 15);
}

TEST(FramebufferPath, HugeCountsFinishAndClipAtTheEdge) {
  Framebuffer fb;
  fb.moveTo(320, 240);
  auto start = std::chrono::steady_clock::now();
  // The count is too large for a 64-bit integer, yet must end at the screen edge like any long
  // line.
  fb.drawPath("c4 r99999999999999999999");
  fb.moveTo(320, 240);
  fb.drawPath("l99999999999999999999");
  fb.moveTo(320, 240);
  fb.drawPath("s9999999999 u99999999");
  // Clipping limits the pixels drawn, not the pen, which travels on far above the screen.
  EXPECT_LT(fb.positionY(), -1e6);
  fb.moveTo(320, 240);
  // The huge unit of the path before still applies to this d; s4 then brings back one pixel per
  // step.
  fb.drawPath("d99999999 s4");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(fb.pixelAt(639, 240), 4);
  EXPECT_EQ(fb.pixelAt(0, 240), 4);
  EXPECT_EQ(fb.pixelAt(320, 0), 4);
  EXPECT_EQ(fb.pixelAt(320, 479), 4);
}

TEST(FramebufferText, CellsCarryGlyphColourAndShadow) {
  Framebuffer fb;
  fb.setTextColour(8);
  // Rows and columns of text count from 1 and cells are 8 by 16 pixels, so row 2, column 3 starts
  // at pixel (16, 16).
  fb.printAt(2, 3, "A");
  EXPECT_EQ(fb.cellAt(2, 3).character, 'A');
  EXPECT_EQ(fb.cellAt(2, 3).colour, 8);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Each glyph byte is one pixel row with its leftmost pixel in the top bit; unset bits are
      // painted in colour 0.
      int expected = (kFontGlyphs[std::uint8_t{'A'}][y] & (0x80 >> x)) ? 8 : 0;
      EXPECT_EQ(fb.pixelAt(16 + x, 16 + y), expected) << x << "," << y;
    }
  }
  // printAt ends its line, so the cursor goes to the start of the next row.
  EXPECT_EQ(fb.cursorRow(), 3);
  EXPECT_EQ(fb.cursorColumn(), 1);
}

TEST(FramebufferText, TextPaintsItsBackgroundColourZero) {
  Framebuffer fb;
  fb.fill(7);
  // Even a blank wipes its whole cell to colour 0, while the neighbouring cell keeps the grey.
  fb.printAt(1, 1, " ");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(fb.pixelAt(x, y), 0);
  EXPECT_EQ(fb.pixelAt(8, 0), 7);
}

TEST(FramebufferText, TextThatDoesNotFitStartsOnTheNextRow) {
  Framebuffer fb;
  fb.printAt(1, 78, "abc");  // fits exactly: columns 78..80
  EXPECT_EQ(fb.rowText(1).substr(77), "abc");
  EXPECT_EQ(fb.cursorRow(), 2);
  // Four characters do not fit in the three columns left but would fit in a row, so the text moves
  // down whole and row 3 stays empty.
  fb.printAt(3, 78, "abcd");  // does not fit
  EXPECT_EQ(fb.rowText(3), std::string(80, ' '));
  EXPECT_EQ(fb.rowText(4).substr(0, 5), "abcd ");
  EXPECT_EQ(fb.cursorRow(), 5);
  std::string longText(85, 'x');
  fb.printAt(10, 1, longText);  // longer than a row: wraps
  EXPECT_EQ(fb.rowText(10), std::string(80, 'x'));
  EXPECT_EQ(fb.rowText(11).substr(0, 6), "xxxxx ");
  EXPECT_EQ(fb.cursorRow(), 12);
  // Filling column 80 and ending the line must not each move the cursor down, or a blank row would
  // follow.
  fb.printAt(15, 1, std::string(80, 'y'));  // a full row ends its line once
  EXPECT_EQ(fb.cursorRow(), 16);
  EXPECT_EQ(fb.cursorColumn(), 1);
}

TEST(FramebufferText, LineEndOnTheLastAreaRowScrollsOnlyTheArea) {
  Framebuffer fb;
  fb.printAt(4, 1, "above");
  fb.printAt(11, 1, "below");
  // Setting the area also moves the cursor to its first row.
  fb.setTextArea(5, 10);
  EXPECT_EQ(fb.cursorRow(), 5);
  fb.setTextColour(14);
  fb.printAt(6, 1, "second");
  // The line end on row 10 moves rows 5 to 10 up by one: "second" goes from row 6 to 5 and "last"
  // from 10 to 9. Rows 4 and 11 lie outside the area and stay.
  fb.printAt(10, 2, "last");
  EXPECT_EQ(fb.rowText(4).substr(0, 5), "above");
  EXPECT_EQ(fb.rowText(11).substr(0, 5), "below");
  EXPECT_EQ(fb.rowText(5).substr(0, 6), "second");
  EXPECT_EQ(fb.rowText(9).substr(0, 5), " last");
  EXPECT_EQ(fb.rowText(10), std::string(80, ' '));
  EXPECT_EQ(fb.cursorRow(), 10);
  EXPECT_EQ(fb.cellAt(9, 2).colour, 14);
  // The pixels moved with the cells: the "l" is now drawn in row 9.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      int expected = (kFontGlyphs[std::uint8_t{'l'}][y] & (0x80 >> x)) ? 14 : 0;
      // Row 9 starts at pixel row 8 * 16 and column 2 at pixel column 8; the emptied row 10 lies
      // 16 pixels lower.
      EXPECT_EQ(fb.pixelAt(8 + x, 8 * 16 + y), expected);
      EXPECT_EQ(fb.pixelAt(8 + x, 9 * 16 + y), 0);
    }
  }
}

TEST(FramebufferText, PrintInlineWrapsWithoutALineEnd) {
  Framebuffer fb;
  fb.locate(7, 75);
  // Six characters fill columns 75 to 80 and the cursor waits at 81. The wrap happens only when
  // another character is printed, so a full row alone does not move on.
  fb.printInline("abcdef");
  EXPECT_EQ(fb.rowText(7).substr(74), "abcdef");
  EXPECT_EQ(fb.cursorRow(), 7);
  EXPECT_EQ(fb.cursorColumn(), 81);
  fb.printInline("g");
  EXPECT_EQ(fb.cellAt(8, 1).character, 'g');
  EXPECT_EQ(fb.cursorRow(), 8);
  EXPECT_EQ(fb.cursorColumn(), 2);
}

TEST(FramebufferScreen, ClearFillAndPalette) {
  Framebuffer fb;
  EXPECT_EQ(fb.paletteRgb()[0], 0x000000u);
  EXPECT_EQ(fb.paletteRgb()[1], 0x0000AAu);
  EXPECT_EQ(fb.paletteRgb()[6], 0xAA5500u);
  EXPECT_EQ(fb.paletteRgb()[8], 0x555555u);
  EXPECT_EQ(fb.paletteRgb()[15], 0xFFFFFFu);
  // Palette levels run from 0 to 63 and are widened to bytes: 15 becomes 0x3C and 63 becomes 0xFF,
  // where multiplying by four would stop at 0xFC.
  fb.setPalette(1, 0, 0, 15);
  EXPECT_EQ(fb.palette(1).blue, 15);
  EXPECT_EQ(fb.paletteRgb()[1], 0x00003Cu);
  fb.printAt(3, 3, "text");
  // fill paints the pixels and leaves the text cells alone; clear resets both over the whole
  // screen and puts the cursor on the first row of the text area.
  fb.fill(7);
  EXPECT_EQ(countColour(fb, 7), 640 * 480);
  EXPECT_EQ(fb.cellAt(3, 3).character, 't');
  fb.setTextArea(2, 29);
  fb.clear();
  EXPECT_EQ(countColour(fb, 0), 640 * 480);
  EXPECT_EQ(fb.cellAt(3, 3).character, ' ');
  EXPECT_EQ(fb.cursorRow(), 2);
}

TEST(FramebufferScreen, RenderRgbAppliesThePaletteToEveryPixel) {
  Framebuffer fb;
  fb.fill(7);
  fb.setPixel(5, 6, 4);
  // The palette changes after the drawing, and the pixels already drawn take the new colour
  // because they hold palette numbers.
  fb.setPalette(7, 63, 0, 63);
  std::vector<std::uint32_t> out(640 * 480);
  renderRgb(fb, out.data());
  EXPECT_EQ(out[6 * 640 + 5], 0xAA0000u);
  EXPECT_EQ(out[0], 0xFF00FFu);
  EXPECT_EQ(out[640 * 480 - 1], 0xFF00FFu);
}

// A file that cannot be opened gives an empty vector, which the size checks in the tests catch
// before any byte is indexed.
std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Screenshot, PngHoldsThePaletteAndTheStoredPixels) {
  Framebuffer fb;
  fb.setPixel(0, 0, 12);
  fb.setPixel(639, 479, 9);
  std::string path = testing::TempDir() + "ky_screenshot.png";
  ASSERT_TRUE(writeScreenshot(fb, path));
  auto data = readFile(path);
  // The pixel data is stored uncompressed, so the file must be larger than one byte per pixel.
  ASSERT_GT(data.size(), 640u * 480u);
  EXPECT_EQ(std::string(data.begin() + 1, data.begin() + 4), "PNG");
  EXPECT_EQ(std::string(data.begin() + 12, data.begin() + 16), "IHDR");
  // PNG numbers have the high byte first: width 640 is 0x0280, so bytes 18 and 19 are 2 and 128.
  EXPECT_EQ(data[18], 640 >> 8);
  EXPECT_EQ(data[19], 640 & 255);
  EXPECT_EQ(data[23], 480 & 255);
  EXPECT_EQ(data[24], 8);  // depth
  EXPECT_EQ(data[25], 3);  // palette
  // PLTE follows IHDR (8 + 25 bytes): entry 12 is bright red.
  EXPECT_EQ(std::string(data.begin() + 37, data.begin() + 41), "PLTE");
  // Palette entries take three bytes from offset 41, so entry 12 starts 36 bytes in.
  EXPECT_EQ(data[41 + 36], 0xFF);
  EXPECT_EQ(data[41 + 37], 0x55);
  // IDAT: zlib header, first stored block header, then filter byte 0 and pixel 12.
  std::size_t idat = 41 + 48 + 4;
  EXPECT_EQ(std::string(data.begin() + std::ptrdiff_t(idat) + 4, data.begin() + std::ptrdiff_t(idat) + 8), "IDAT");
  std::size_t body = idat + 8;
  EXPECT_EQ(data[body], 0x78);
  EXPECT_EQ(data[body + 2], 0);  // not the last block
  // A stored block gives its length low byte first, followed by the complement in two more bytes,
  // so the first picture row starts at body + 7.
  EXPECT_EQ(data[body + 3] | (data[body + 4] << 8), 65535);
  EXPECT_EQ(data[body + 7], 0);
  EXPECT_EQ(data[body + 8], 12);
  EXPECT_EQ(std::string(data.end() - 8, data.end() - 4), "IEND");
  std::remove(path.c_str());
}

TEST(Screenshot, BmpIsBottomUpTrueColour) {
  Framebuffer fb;
  fb.setPixel(0, 479, 4);
  std::string path = testing::TempDir() + "ky_screenshot.bmp";
  ASSERT_TRUE(writeScreenshot(fb, path));
  auto data = readFile(path);
  // A row is 640 * 3 = 1920 bytes, already a multiple of four, so BMP's row padding adds nothing
  // to the 54 header bytes.
  ASSERT_EQ(data.size(), 54u + 640u * 480u * 3u);
  EXPECT_EQ(data[0], 'B');
  // BMP keeps each pixel as blue, green, red, which puts the red of colour 4 in the third byte.
  EXPECT_EQ(data[54 + 2], 0xAA);  // first stored pixel is the bottom left, red
  EXPECT_EQ(data[54 + 0], 0x00);
  std::remove(path.c_str());
}

TEST(Screenshot, UnwritablePathReportsFailure) {
  Framebuffer fb;
  // The folder must not exist for this test; the failure comes back as false and not as an
  // exception.
  EXPECT_FALSE(writeScreenshot(fb, "/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace ky
