// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/framebuffer.h"

#include <algorithm>
#include <cmath>

#include "platform/frame_changes.h"

namespace ky {

namespace {

// The VGA power-on palette in 6-bit levels.
constexpr std::array<Rgb6, 16> kVgaPalette{{
    {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42},
    {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

// Keeps the low four bits, so any number gives a palette index: 17 becomes 1.
std::uint8_t colourIndex(int colour) { return static_cast<std::uint8_t>(colour & 15); }

std::uint8_t level6(int level) { return static_cast<std::uint8_t>(std::clamp(level, 0, 63)); }

}  // namespace

Framebuffer::Framebuffer() : pixels_(std::size_t(kWidthPx) * kHeightPx, 0), palette_(kVgaPalette) {}

// An index outside 0 to 15 is ignored here, while palette() wraps it. No band is marked, as no
// pixel index changes, so takeDrawnBands does not tell of a new palette.
void Framebuffer::setPalette(int index, int red, int green, int blue) {
  if (index < 0 || index > 15) return;
  palette_[std::size_t(index)] = Rgb6{level6(red), level6(green), level6(blue)};
}

Rgb6 Framebuffer::palette(int index) const { return palette_[std::size_t(index & 15)]; }

std::array<std::uint32_t, 16> Framebuffer::paletteRgb() const {
  std::array<std::uint32_t, 16> rgb{};
  // Repeats the top two of the six bits at the bottom, so that the full range is reached: 63
  // becomes 252 + 3 = 255, 42 becomes 168 + 2 = 170, and 0 stays 0.
  auto to8 = [](std::uint8_t v) { return std::uint32_t((v << 2) | (v >> 4)); };
  for (std::size_t i = 0; i < 16; ++i) {
    rgb[i] = (to8(palette_[i].red) << 16) | (to8(palette_[i].green) << 8) | to8(palette_[i].blue);
  }
  return rgb;
}

void Framebuffer::clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  console_.clear();
  drawnBands_ = kAllBands;
}

// Unlike clear(), this leaves console_ alone, so cellAt and rowText still give the text printed
// before.
void Framebuffer::fill(int colour) {
  std::fill(pixels_.begin(), pixels_.end(), colourIndex(colour));
  drawnBands_ = kAllBands;
}

// Reading also resets: the next call reports only what was drawn since, so the caller must keep or
// use the bands it gets.
std::uint32_t Framebuffer::takeDrawnBands() {
  const std::uint32_t bands = drawnBands_;
  drawnBands_ = 0;
  return bands;
}

// Marks the 16-row bands a drawing may touch. A band too many costs only a comparison, a band too
// few would leave a change unseen. Rows 32 to 47 mark band 2 with no margin, and bands 1 to 3 with
// a margin of 1.
void Framebuffer::markRows(double row1, double row2, double marginPx) {
  if (!(row1 <= row2)) std::swap(row1, row2);
  // An infinite or NaN row has no band to compute, so the whole picture counts as drawn.
  if (!std::isfinite(row1) || !std::isfinite(row2)) {
    drawnBands_ = kAllBands;
    return;
  }
  // Without this the clamps below would mark the top or bottom band for a drawing that lies
  // outside the picture.
  if (row2 < -marginPx - 1 || row1 > kHeightPx + marginPx) return;  // wholly off the screen
  const double top = std::clamp(std::floor(row1 - marginPx), 0.0, double(kHeightPx - 1));
  const double bottom = std::clamp(std::ceil(row2 + marginPx), 0.0, double(kHeightPx - 1));
  // 480 rows make 30 bands, which fit the 32 bits.
  for (int band = int(top) / kBandRows; band <= int(bottom) / kBandRows; ++band) drawnBands_ |= 1u << band;
}

// ---- world window ----

void Framebuffer::setWorldWindow(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  // A window without width or height would make columnOf or rowOf divide by zero; the window set
  // before stays in force.
  if (x1 == x2 || y1 == y2) return;
  // The corners may come in any order; the conversions rely on the first limit being the smaller.
  windowX1_ = std::min(x1, x2);
  windowX2_ = std::max(x1, x2);
  windowY1_ = std::min(y1, y2);
  windowY2_ = std::max(y1, y2);
  windowSet_ = true;
}

double Framebuffer::columnOf(double x) const {
  if (!windowSet_) return x;
  // Scaled by the width less one, so both window edges fall on the picture: in a window from 0 to
  // 100, x = 100 gives column 639 and x = 50 gives 319.5.
  return (x - windowX1_) * (kWidthPx - 1) / (windowX2_ - windowX1_);
}

double Framebuffer::rowOf(double y) const {
  if (!windowSet_) return y;
  // World y grows upwards and rows grow downwards, so the larger limit is row 0: in a window from
  // 0 to 100, y = 75 gives 25 x 479 / 100 = 119.75.
  return (windowY2_ - y) * (kHeightPx - 1) / (windowY2_ - windowY1_);
}

// The inverse of columnOf, as worldYOf is of rowOf; drawPath needs both to bring its pen back to
// world units.
double Framebuffer::worldXOf(double column) const {
  if (!windowSet_) return column;
  return windowX1_ + column * (windowX2_ - windowX1_) / (kWidthPx - 1);
}

double Framebuffer::worldYOf(double row) const {
  if (!windowSet_) return row;
  return windowY2_ - row * (windowY2_ - windowY1_) / (kHeightPx - 1);
}

int Framebuffer::toColumn(double x) const { return roundToPixel(columnOf(x)); }
int Framebuffer::toRow(double y) const { return roundToPixel(rowOf(y)); }

// ---- graphics ----

void Framebuffer::moveTo(double x, double y) {
  // Kept in world units, so after a change of window the same position maps to another pixel.
  positionX_ = x;
  positionY_ = y;
}

void Framebuffer::setPixel(double x, double y, int colour) {
  const int row = toRow(y);
  markRows(row, row);
  putPixel(pixels_, toColumn(x), row, colour);
  moveTo(x, y);
}

void Framebuffer::line(double x1, double y1, double x2, double y2, int colour, std::uint16_t pattern) {
  markRows(rowOf(y1), rowOf(y2));
  // The ends go on with their fractions, not rounded to pixels as setPixel and filledBox do.
  rasterLine(pixels_, columnOf(x1), rowOf(y1), columnOf(x2), rowOf(y2), colour, pattern);
  moveTo(x2, y2);
}

void Framebuffer::box(double x1, double y1, double x2, double y2, int colour) {
  // Converted once, so the four edges share exactly the same corners.
  double c1 = columnOf(x1), r1 = rowOf(y1), c2 = columnOf(x2), r2 = rowOf(y2);
  markRows(r1, r2);
  rasterLine(pixels_, c1, r1, c2, r1, colour, 0xFFFF);
  rasterLine(pixels_, c2, r1, c2, r2, colour, 0xFFFF);
  rasterLine(pixels_, c2, r2, c1, r2, colour, 0xFFFF);
  rasterLine(pixels_, c1, r2, c1, r1, colour, 0xFFFF);
  moveTo(x2, y2);
}

void Framebuffer::filledBox(double x1, double y1, double x2, double y2, int colour) {
  markRows(toRow(y1), toRow(y2));
  rasterFilledBox(pixels_, toColumn(x1), toRow(y1), toColumn(x2), toRow(y2), colour);
  moveTo(x2, y2);
}

void Framebuffer::circle(double x, double y, double radius, int colour) {
  moveTo(x, y);
  // The radius is in units of world x and scaled by the horizontal factor alone, so the shape
  // stays round even where x and y scales differ: in a window 100 wide, radius 10 becomes 63.9
  // pixels.
  double radiusPx = std::fabs(radius) * (windowSet_ ? (kWidthPx - 1) / (windowX2_ - windowX1_) : 1.0);
  const int row = toRow(y);
  markRows(row - radiusPx - 1, row + radiusPx + 1);
  rasterCircle(pixels_, toColumn(x), row, radiusPx, colour);
}

void Framebuffer::floodFill(double x, double y, int fillColour, int borderColour) {
  moveTo(x, y);
  drawnBands_ = kAllBands;  // a fill goes wherever its border lets it
  rasterFloodFill(pixels_, toColumn(x), toRow(y), fillColour, borderColour);
}

void Framebuffer::drawPath(std::string_view path) {
  // The path is walked in pixels, starting from the current position. walkTurtlePath moves these
  // two variables along, and their final values become the new position.
  double penColumn = columnOf(positionX_), penRow = rowOf(positionY_);
  walkTurtlePath(path, pathStyle_, penColumn, penRow,
                 [this](double column1, double row1, double column2, double row2, int colour) {
                   // Called for each stroke, so only the rows the path really draws on are marked.
                   markRows(row1, row2);
                   rasterLine(pixels_, column1, row1, column2, row2, colour, 0xFFFF);
                 });
  positionX_ = worldXOf(penColumn);
  positionY_ = worldYOf(penRow);
}

double Framebuffer::positionX() const { return positionX_; }
double Framebuffer::positionY() const { return positionY_; }

// ---- text ----

void Framebuffer::setTextColour(int colour) { console_.setColour(colour); }
int Framebuffer::textColour() const { return console_.colour(); }
void Framebuffer::setTextArea(int topRow, int bottomRow) { console_.setArea(topRow, bottomRow); }
int Framebuffer::textAreaTop() const { return console_.areaTop(); }
int Framebuffer::textAreaBottom() const { return console_.areaBottom(); }
void Framebuffer::locate(int row, int column) { console_.locate(row, column); }
int Framebuffer::cursorRow() const { return console_.cursorRow(); }
int Framebuffer::cursorColumn() const { return console_.cursorColumn(); }
// The rows from the cursor's to the last one written (the line end moves the
// cursor a row on); a print that leaves the cursor on the area's last row
// may have scrolled the area.
void Framebuffer::print(std::string_view text) {
  const int firstRow = console_.cursorRow();
  console_.print(pixels_, text);
  markTextRows(firstRow, true);
}

void Framebuffer::printInline(std::string_view text) {
  // Read before printing, which moves the cursor.
  const int firstRow = console_.cursorRow();
  console_.printInline(pixels_, text);
  markTextRows(firstRow, false);
}

// To be called after the text is printed, with the cursor row from before. After a line end the
// cursor stands one row past the text: from row 3 to row 4, only text row 3 is marked.
void Framebuffer::markTextRows(int firstRow, bool lineEnded) {
  int lastRow = console_.cursorRow() - (lineEnded ? 1 : 0);
  if (console_.cursorRow() >= console_.areaBottom()) {
    // The cursor alone does not tell whether the area scrolled, so all of it is marked, along with
    // any row above it where the print began.
    firstRow = std::min(firstRow, console_.areaTop());
    lastRow = console_.areaBottom();
  }
  // Text rows count from 1, so row 3 covers pixel rows 32 to 47; the zero margin keeps the
  // neighbouring bands out.
  markRows((firstRow - 1) * kBandRows, lastRow * kBandRows - 1, 0);
}

// A cursor is drawn in, and erased from, one cell's rows.
void Framebuffer::drawTextCursor(int row, int column) {
  markRows((row - 1) * kBandRows, row * kBandRows - 1, 0);
  console_.drawCursor(pixels_, row, column);
}

void Framebuffer::eraseTextCursor(int row, int column) {
  markRows((row - 1) * kBandRows, row * kBandRows - 1, 0);
  console_.eraseCursor(pixels_, row, column);
}

void Framebuffer::printAt(int row, int column, std::string_view text) {
  locate(row, column);
  print(text);
}

// ---- reading back ----

std::uint8_t Framebuffer::pixelAt(int column, int row) const {
  // Outside the picture the answer is 0, the same as for a pixel of colour 0.
  if (column < 0 || column >= kWidthPx || row < 0 || row >= kHeightPx) return 0;
  return pixels_[static_cast<std::size_t>(row) * kWidthPx + static_cast<std::size_t>(column)];
}

const std::vector<std::uint8_t>& Framebuffer::pixels() const { return pixels_; }

TextCell Framebuffer::cellAt(int row, int column) const { return console_.cellAt(row, column); }
std::string Framebuffer::rowText(int row) const { return console_.rowText(row); }

void renderRgb(const Framebuffer& screen, std::uint32_t* out) {
  // Converts the whole picture whatever was drawn, and leaves the drawn bands untouched. `out`
  // must have room for kWidthPx x kHeightPx values, the rows following each other without a gap.
  convertRect(screen.pixels(), screen.paletteRgb(), wholePicture(), 1, out, Framebuffer::kWidthPx);
}

}  // namespace ky
