// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screenshot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace ky {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, as PNG stores its numbers and zlib its checksum.
void putBig32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Least significant byte first, for the BMP fields and the deflate block lengths: 54 in 4 bytes
// gives 36 00 00 00 in hex.
void putLittle(Bytes& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The CRC-32 that PNG uses, through a table built on the first call. The value is inverted on
// entry and on return, so a result passed back in as `crc` carries the sum on over further data.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// a is 1 plus the sum of the bytes and b the sum of the successive a, both modulo 65521: the
// single byte 5 gives a = 6, b = 6 and so 0x00060006. Reducing at each step keeps the sums from
// overflowing.
std::uint32_t adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// The length counts the body alone, but the checksum also covers the four type letters, so `start`
// is taken after the length is written. `type` must hold at least four characters.
void putChunk(Bytes& out, const char* type, const Bytes& body) {
  putBig32(out, static_cast<std::uint32_t>(body.size()));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  putBig32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks: no zlib needed.
Bytes storedZlib(const Bytes& raw) {
  Bytes out{0x78, 0x01};
  std::size_t pos = 0;
  // Runs at least once, so empty input still gets its final block. A 640 x 480 picture with its
  // filter bytes is 307680 bytes: four blocks of 65535 and a last one of 45540.
  do {
    std::size_t length = std::min<std::size_t>(raw.size() - pos, 65535);
    bool last = pos + length == raw.size();
    // Bit 0 marks the last block and the two type bits stay 0 for "stored"; the other bits pad to
    // the byte boundary where the length starts.
    out.push_back(last ? 1 : 0);
    putLittle(out, static_cast<std::uint32_t>(length), 2);
    putLittle(out, static_cast<std::uint32_t>(~length & 0xFFFF), 2);
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
               raw.begin() + static_cast<std::ptrdiff_t>(pos + length));
    pos += length;
  } while (pos < raw.size());
  putBig32(out, adler32(raw));
  return out;
}

// An 8-bit palette PNG: the screen's own indices and its 16 colours.
Bytes encodePng(const Framebuffer& screen) {
  const int width = Framebuffer::kWidthPx, height = Framebuffer::kHeightPx;
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  putBig32(header, width);
  putBig32(header, height);
  header.insert(header.end(), {8, 3, 0, 0, 0});  // depth 8, palette colour, no interlace
  putChunk(out, "IHDR", header);
  Bytes palette;
  for (std::uint32_t rgb : screen.paletteRgb()) {
    palette.insert(palette.end(), {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)});
  }
  putChunk(out, "PLTE", palette);
  Bytes raw;
  raw.reserve(static_cast<std::size_t>(height) * (width + 1));
  const auto& pixels = screen.pixels();
  for (int row = 0; row < height; ++row) {
    raw.push_back(0);  // filter: none
    auto start = pixels.begin() + static_cast<std::ptrdiff_t>(row) * width;
    // The palette chunk has 16 entries, so a larger index would have no colour.
    for (auto it = start; it != start + width; ++it) raw.push_back(*it & 15);
  }
  putChunk(out, "IDAT", storedZlib(raw));
  putChunk(out, "IEND", {});
  return out;
}

// A 24-bit bottom-up BMP.
Bytes encodeBmp(const Framebuffer& screen) {
  const int width = Framebuffer::kWidthPx, height = Framebuffer::kHeightPx;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(width * 3 * height);  // 1920 bytes a row, no padding
  Bytes out{'B', 'M'};
  putLittle(out, 54 + imageSize, 4);
  putLittle(out, 0, 4);
  // The pixels start after the 14-byte file header and the 40-byte info header.
  putLittle(out, 54, 4);
  putLittle(out, 40, 4);
  putLittle(out, width, 4);
  putLittle(out, height, 4);
  putLittle(out, 1, 2);
  putLittle(out, 24, 2);
  putLittle(out, 0, 4);
  putLittle(out, imageSize, 4);
  putLittle(out, 2835, 4);
  putLittle(out, 2835, 4);
  putLittle(out, 0, 4);
  putLittle(out, 0, 4);
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) * height);
  renderRgb(screen, rgb.data());
  for (int row = height - 1; row >= 0; --row) {
    for (int column = 0; column < width; ++column) {
      std::uint32_t c = rgb[std::size_t(row) * std::size_t(width) + std::size_t(column)];
      // BMP wants blue first, and blue is the low byte of c.
      out.insert(out.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
    }
  }
  return out;
}

// `tail` must be in lower case, since only the letters of `text` are lowered.
bool endsWith(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = text[text.size() - tail.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != tail[i]) return false;
  }
  return true;
}

}  // namespace

bool writeScreenshot(const Framebuffer& screen, const std::string& path) {
  Bytes data = endsWith(path, ".bmp") ? encodeBmp(screen) : encodePng(screen);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Closing flushes what is still buffered, so a write error that shows only then still reaches
  // the return value.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace ky
