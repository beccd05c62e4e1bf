#include "platform/framebuffer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/font.h"
#include "platform/frame_changes.h"

namespace ky {

namespace {

constexpr int kCellWidthPx = 8;
constexpr int kCellHeightPx = 16;

// The VGA power-on palette in 6-bit levels.
constexpr std::array<Rgb6, 16> kVgaPalette{{
    {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42},
    {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

// Pixel coordinates beyond this are far off the screen; segments are cut to
// it first so that the integer stepping below cannot overflow.
constexpr double kFarPx = 100000;

int roundToPixel(double v) {
  if (!(v > -1e9)) return -1000000000;  // also NaN
  if (v > 1e9) return 1000000000;
  return static_cast<int>(std::floor(v + 0.5));
}

std::uint8_t colourIndex(int colour) { return static_cast<std::uint8_t>(colour & 15); }

std::uint8_t level6(int level) { return static_cast<std::uint8_t>(std::clamp(level, 0, 63)); }

// Cuts the segment along its main axis to +-kFarPx; the other coordinate
// then moves no more than that. False when nothing of it can be on the
// screen. `skippedPx` is how far the kept part starts from the original start.
bool cutAlongMainAxis(double& a1, double& b1, double& a2, double& b2, double& skippedPx) {
  if ((a1 > kFarPx && a2 > kFarPx) || (a1 < -kFarPx && a2 < -kFarPx)) return false;
  double slope = a2 == a1 ? 0 : (b2 - b1) / (a2 - a1);
  double cutA1 = std::clamp(a1, -kFarPx, kFarPx), cutA2 = std::clamp(a2, -kFarPx, kFarPx);
  double cutB1 = cutA1 == a1 ? b1 : b1 + (cutA1 - a1) * slope;
  double cutB2 = cutA2 == a2 ? b2 : b1 + (cutA2 - a1) * slope;
  if ((cutB1 > 2 * kFarPx && cutB2 > 2 * kFarPx) || (cutB1 < -2 * kFarPx && cutB2 < -2 * kFarPx)) return false;
  skippedPx = std::fabs(cutA1 - a1);
  a1 = cutA1;
  a2 = cutA2;
  b1 = cutB1;
  b2 = cutB2;
  return true;
}

bool cutToFarSquare(double& x1, double& y1, double& x2, double& y2, double& skippedPx) {
  if (std::fabs(x2 - x1) >= std::fabs(y2 - y1)) return cutAlongMainAxis(x1, y1, x2, y2, skippedPx);
  return cutAlongMainAxis(y1, x1, y2, x2, skippedPx);
}

// The step indices i in [0, steps] for which start + i * delta / steps lies
// within [low, high] (a little widened; each pixel is still checked).
void narrowSteps(long long start, long long delta, long long steps, int low, int high,
                 long long& first, long long& last) {
  if (delta == 0) {
    if (start < low || start > high) last = first - 1;
    return;
  }
  double a = double(low - 1 - start) * double(steps) / double(delta);
  double b = double(high + 1 - start) * double(steps) / double(delta);
  if (a > b) std::swap(a, b);
  first = std::max(first, static_cast<long long>(std::floor(a)));
  last = std::min(last, static_cast<long long>(std::ceil(b)));
}

long long roundedDivide(long long numerator, long long denominator) {
  // denominator > 0; halves away from zero
  long long half = denominator / 2;
  return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

}  // namespace

Framebuffer::Framebuffer() : pixels_(kWidthPx * kHeightPx, 0), palette_(kVgaPalette) {
  cells_.fill(TextCell{});
}

void Framebuffer::setPalette(int index, int red, int green, int blue) {
  if (index < 0 || index > 15) return;
  palette_[index] = Rgb6{level6(red), level6(green), level6(blue)};
}

Rgb6 Framebuffer::palette(int index) const { return palette_[index & 15]; }

std::array<std::uint32_t, 16> Framebuffer::paletteRgb() const {
  std::array<std::uint32_t, 16> rgb{};
  auto to8 = [](std::uint8_t v) { return std::uint32_t((v << 2) | (v >> 4)); };
  for (int i = 0; i < 16; ++i) {
    rgb[i] = (to8(palette_[i].red) << 16) | (to8(palette_[i].green) << 8) | to8(palette_[i].blue);
  }
  return rgb;
}

void Framebuffer::clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  cells_.fill(TextCell{});
  cursorRow_ = textTop_;
  cursorColumn_ = 1;
}

void Framebuffer::fill(int colour) { std::fill(pixels_.begin(), pixels_.end(), colourIndex(colour)); }

// ---- world window ----

void Framebuffer::setWorldWindow(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  if (x1 == x2 || y1 == y2) return;
  windowX1_ = std::min(x1, x2);
  windowX2_ = std::max(x1, x2);
  windowY1_ = std::min(y1, y2);
  windowY2_ = std::max(y1, y2);
  windowSet_ = true;
}

double Framebuffer::columnOf(double x) const {
  if (!windowSet_) return x;
  return (x - windowX1_) * (kWidthPx - 1) / (windowX2_ - windowX1_);
}

double Framebuffer::rowOf(double y) const {
  if (!windowSet_) return y;
  return (windowY2_ - y) * (kHeightPx - 1) / (windowY2_ - windowY1_);
}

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

void Framebuffer::putPixel(int column, int row, int colour) {
  if (column < 0 || column >= kWidthPx || row < 0 || row >= kHeightPx) return;
  pixels_[static_cast<std::size_t>(row) * kWidthPx + column] = colourIndex(colour);
}

void Framebuffer::moveTo(double x, double y) {
  positionX_ = x;
  positionY_ = y;
}

void Framebuffer::setPixel(double x, double y, int colour) {
  putPixel(toColumn(x), toRow(y), colour);
  moveTo(x, y);
}

// A line between two fractional pixel positions, both end pixels included;
// the pattern runs on from pixel to pixel, bit 15 first. Only the part on
// the screen is stepped through, so any length costs at most a screen's worth.
void Framebuffer::pixelLine(double column1, double row1, double column2, double row2, int colour,
                            std::uint16_t pattern) {
  if (!std::isfinite(column1) || !std::isfinite(row1) || !std::isfinite(column2) || !std::isfinite(row2)) return;
  double skippedPx = 0;
  if (!cutToFarSquare(column1, row1, column2, row2, skippedPx)) return;
  long long phase = static_cast<long long>(std::fmod(std::floor(skippedPx + 0.5), 16.0));
  long long c1 = roundToPixel(column1), r1 = roundToPixel(row1);
  long long dc = roundToPixel(column2) - c1, dr = roundToPixel(row2) - r1;
  long long steps = std::max(std::llabs(dc), std::llabs(dr));
  if (steps == 0) {
    if (pattern & 0x8000) putPixel(int(c1), int(r1), colour);
    return;
  }
  long long first = 0, last = steps;
  narrowSteps(c1, dc, steps, 0, kWidthPx - 1, first, last);
  narrowSteps(r1, dr, steps, 0, kHeightPx - 1, first, last);
  first = std::max(first, 0LL);
  last = std::min(last, steps);
  for (long long i = first; i <= last; ++i) {
    if (!(pattern & (0x8000u >> ((i + phase) & 15)))) continue;
    putPixel(int(c1 + roundedDivide(i * dc, steps)), int(r1 + roundedDivide(i * dr, steps)), colour);
  }
}

void Framebuffer::line(double x1, double y1, double x2, double y2, int colour, std::uint16_t pattern) {
  pixelLine(columnOf(x1), rowOf(y1), columnOf(x2), rowOf(y2), colour, pattern);
  moveTo(x2, y2);
}

void Framebuffer::box(double x1, double y1, double x2, double y2, int colour) {
  double c1 = columnOf(x1), r1 = rowOf(y1), c2 = columnOf(x2), r2 = rowOf(y2);
  pixelLine(c1, r1, c2, r1, colour, 0xFFFF);
  pixelLine(c2, r1, c2, r2, colour, 0xFFFF);
  pixelLine(c2, r2, c1, r2, colour, 0xFFFF);
  pixelLine(c1, r2, c1, r1, colour, 0xFFFF);
  moveTo(x2, y2);
}

void Framebuffer::filledBox(double x1, double y1, double x2, double y2, int colour) {
  int c1 = toColumn(x1), r1 = toRow(y1), c2 = toColumn(x2), r2 = toRow(y2);
  int left = std::max(std::min(c1, c2), 0), right = std::min(std::max(c1, c2), kWidthPx - 1);
  int top = std::max(std::min(r1, r2), 0), bottom = std::min(std::max(r1, r2), kHeightPx - 1);
  for (int row = top; row <= bottom; ++row) {
    auto start = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * kWidthPx;
    if (left <= right) std::fill(start + left, start + right + 1, colourIndex(colour));
  }
  moveTo(x2, y2);
}

void Framebuffer::circle(double x, double y, double radius, int colour) {
  moveTo(x, y);
  double radiusPx = std::fabs(radius) * (windowSet_ ? (kWidthPx - 1) / (windowX2_ - windowX1_) : 1.0);
  int cx = toColumn(x), cy = toRow(y);
  if (!std::isfinite(radiusPx)) return;
  // A circle that cannot reach the screen is skipped, so a huge radius costs nothing.
  double nearestX = std::clamp<double>(cx, 0, kWidthPx - 1), nearestY = std::clamp<double>(cy, 0, kHeightPx - 1);
  double farX = std::max<double>(std::fabs(double(cx)), std::fabs(double(cx) - (kWidthPx - 1)));
  double farY = std::max<double>(std::fabs(double(cy)), std::fabs(double(cy) - (kHeightPx - 1)));
  double nearest = std::hypot(nearestX - cx, nearestY - cy);
  if (radiusPx + 1 < nearest || radiusPx - 1 > std::hypot(farX, farY)) return;
  if (radiusPx > 2e6) return;  // only a sliver could show; not worth millions of steps
  int r = roundToPixel(radiusPx);
  if (r == 0) {
    putPixel(cx, cy, colour);
    return;
  }
  // Midpoint circle, eight octants.
  int px = r, py = 0, error = 1 - r;
  while (px >= py) {
    putPixel(cx + px, cy + py, colour);
    putPixel(cx - px, cy + py, colour);
    putPixel(cx + px, cy - py, colour);
    putPixel(cx - px, cy - py, colour);
    putPixel(cx + py, cy + px, colour);
    putPixel(cx - py, cy + px, colour);
    putPixel(cx + py, cy - px, colour);
    putPixel(cx - py, cy - px, colour);
    ++py;
    if (error < 0) {
      error += 2 * py + 1;
    } else {
      --px;
      error += 2 * (py - px) + 1;
    }
  }
}

// Scan-line fill with an explicit stack of seeds (no recursion): every pixel
// connected to the start (four-way) that is not of the border colour.
void Framebuffer::floodFill(double x, double y, int fillColour, int borderColour) {
  moveTo(x, y);
  int startColumn = toColumn(x), startRow = toRow(y);
  if (startColumn < 0 || startColumn >= kWidthPx || startRow < 0 || startRow >= kHeightPx) return;
  const std::uint8_t border = colourIndex(borderColour), paint = colourIndex(fillColour);
  auto at = [&](int c, int r) { return static_cast<std::size_t>(r) * kWidthPx + c; };
  if (pixels_[at(startColumn, startRow)] == border) return;
  std::vector<std::uint8_t> done(pixels_.size(), 0);
  std::vector<std::pair<int, int>> seeds{{startColumn, startRow}};
  auto open = [&](int c, int r) { return pixels_[at(c, r)] != border && !done[at(c, r)]; };
  while (!seeds.empty()) {
    auto [c, r] = seeds.back();
    seeds.pop_back();
    if (!open(c, r)) continue;
    int left = c, right = c;
    while (left > 0 && open(left - 1, r)) --left;
    while (right < kWidthPx - 1 && open(right + 1, r)) ++right;
    for (int i = left; i <= right; ++i) {
      pixels_[at(i, r)] = paint;
      done[at(i, r)] = 1;
    }
    for (int nr : {r - 1, r + 1}) {
      if (nr < 0 || nr >= kHeightPx) continue;
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        bool o = open(i, nr);
        if (o && !inRun) seeds.emplace_back(i, nr);
        inRun = o;
      }
    }
  }
}

void Framebuffer::drawPath(std::string_view path) {
  // The pen runs in fractional pixels, so units of 3/4 pixel add up exactly.
  double penColumn = columnOf(positionX_), penRow = rowOf(positionY_);
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < path.size() && (path[i] == ' ' || path[i] == '\t')) ++i;
  };
  // A count; huge ones are capped (far beyond the screen anyway).
  auto readCount = [&](bool& present) {
    skipBlanks();
    double n = 0;
    present = false;
    while (i < path.size() && path[i] >= '0' && path[i] <= '9') {
      present = true;
      n = std::min(n * 10 + (path[i] - '0'), 1e9);
      ++i;
    }
    return n;
  };
  bool blank = false;  // the "b" prefix of the next move
  while (i < path.size()) {
    char command = static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
    ++i;
    bool present = false;
    switch (command) {
      case 'b':
        blank = true;
        continue;
      case 'u': case 'd': case 'l': case 'r': {
        double n = readCount(present);
        if (!present) n = 1;
        double lengthPx = n * pathUnitQuarters_ / 4.0;
        double toColumn = penColumn, toRow = penRow;
        if (command == 'u') toRow -= lengthPx;
        if (command == 'd') toRow += lengthPx;
        if (command == 'l') toColumn -= lengthPx;
        if (command == 'r') toColumn += lengthPx;
        if (!blank) pixelLine(penColumn, penRow, toColumn, toRow, pathColour_, 0xFFFF);
        penColumn = toColumn;
        penRow = toRow;
        break;
      }
      case 's': {
        double n = readCount(present);
        if (present) pathUnitQuarters_ = static_cast<int>(std::min(n, 1e6));
        break;
      }
      case 'c': {
        double n = readCount(present);
        if (present) pathColour_ = static_cast<int>(n) & 15;
        break;
      }
      default:
        break;  // blanks and unknown characters
    }
    if (command != ' ' && command != '\t') blank = false;
  }
  positionX_ = worldXOf(penColumn);
  positionY_ = worldYOf(penRow);
}

double Framebuffer::positionX() const { return positionX_; }
double Framebuffer::positionY() const { return positionY_; }

// ---- text ----

void Framebuffer::setTextColour(int colour) { textColour_ = colour & 15; }
int Framebuffer::textColour() const { return textColour_; }

void Framebuffer::setTextArea(int topRow, int bottomRow) {
  topRow = std::clamp(topRow, 1, kRows);
  bottomRow = std::clamp(bottomRow, 1, kRows);
  if (topRow > bottomRow) std::swap(topRow, bottomRow);
  textTop_ = topRow;
  textBottom_ = bottomRow;
  cursorRow_ = textTop_;
  cursorColumn_ = 1;
}

int Framebuffer::textAreaTop() const { return textTop_; }
int Framebuffer::textAreaBottom() const { return textBottom_; }

void Framebuffer::locate(int row, int column) {
  cursorRow_ = std::clamp(row, 1, kRows);
  cursorColumn_ = std::clamp(column, 1, kColumns);
}

int Framebuffer::cursorRow() const { return cursorRow_; }
int Framebuffer::cursorColumn() const { return cursorColumn_; }

void Framebuffer::drawCell(int row, int column, std::uint8_t character) {
  cells_[static_cast<std::size_t>(row - 1) * kColumns + (column - 1)] =
      TextCell{character, static_cast<std::uint8_t>(textColour_)};
  const std::uint8_t ink = static_cast<std::uint8_t>(textColour_);
  std::uint8_t* out = pixels_.data() + static_cast<std::size_t>(row - 1) * kCellHeightPx * kWidthPx +
                      (column - 1) * kCellWidthPx;
  for (int y = 0; y < kCellHeightPx; ++y, out += kWidthPx) {
    const std::uint8_t bits = kFontGlyphs[character][y];
    for (int x = 0; x < kCellWidthPx; ++x) out[x] = (bits & (0x80 >> x)) ? ink : 0;
  }
}

void Framebuffer::putCharacter(std::uint8_t character) {
  if (cursorColumn_ > kColumns) lineEnd();
  drawCell(cursorRow_, cursorColumn_, character);
  ++cursorColumn_;
}

void Framebuffer::lineEnd() {
  cursorColumn_ = 1;
  if (cursorRow_ == textBottom_) {
    scrollTextArea();
  } else if (cursorRow_ < kRows) {
    ++cursorRow_;
  }
}

void Framebuffer::scrollTextArea() {
  const std::size_t rowCells = kColumns, rowPixels = std::size_t(kCellHeightPx) * kWidthPx;
  auto cellRow = [&](int row) { return cells_.begin() + static_cast<std::ptrdiff_t>((row - 1) * rowCells); };
  auto pixelRow = [&](int row) { return pixels_.begin() + static_cast<std::ptrdiff_t>((row - 1) * rowPixels); };
  std::copy(cellRow(textTop_ + 1), cellRow(textBottom_ + 1), cellRow(textTop_));
  std::copy(pixelRow(textTop_ + 1), pixelRow(textBottom_ + 1), pixelRow(textTop_));
  std::fill(cellRow(textBottom_), cellRow(textBottom_ + 1), TextCell{});
  std::fill(pixelRow(textBottom_), pixelRow(textBottom_ + 1), 0);
}

void Framebuffer::print(std::string_view text) {
  int room = kColumns - cursorColumn_ + 1;
  if (cursorColumn_ > 1 && static_cast<int>(text.size()) > room) lineEnd();
  for (char c : text) putCharacter(static_cast<std::uint8_t>(c));
  lineEnd();
}

void Framebuffer::printInline(std::string_view text) {
  for (char c : text) putCharacter(static_cast<std::uint8_t>(c));
}

void Framebuffer::printAt(int row, int column, std::string_view text) {
  locate(row, column);
  print(text);
}

// ---- reading back ----

std::uint8_t Framebuffer::pixelAt(int column, int row) const {
  if (column < 0 || column >= kWidthPx || row < 0 || row >= kHeightPx) return 0;
  return pixels_[static_cast<std::size_t>(row) * kWidthPx + column];
}

const std::vector<std::uint8_t>& Framebuffer::pixels() const { return pixels_; }

TextCell Framebuffer::cellAt(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return TextCell{};
  return cells_[static_cast<std::size_t>(row - 1) * kColumns + (column - 1)];
}

std::string Framebuffer::rowText(int row) const {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column) text[column - 1] = static_cast<char>(cellAt(row, column).character);
  return text;
}

void renderRgb(const Framebuffer& screen, std::uint32_t* out) {
  convertRect(screen.pixels(), screen.paletteRgb(), wholePicture(), 1, out, Framebuffer::kWidthPx);
}

}  // namespace ky
