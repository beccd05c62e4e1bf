// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An element file of many low orbits for the schedule's tests and benchmark:
// the mix that costs the pass finder most (every set passes several times a
// day), each set at its own inclination, node, phase and mean motion.
#include <cstdint>
#include <cstdio>
#include <string>

namespace ky {

// The line with its checksum (column 69): the digits of columns 1 to 68,
// each minus sign counting 1, modulo 10.
inline std::string withElementChecksum(std::string line) {
  int sum = 0;
  for (const char c : line) sum += c == '-' ? 1 : (c >= '0' && c <= '9' ? c - '0' : 0);
  return line + char('0' + sum % 10);
}

// `count` sets named SAT-0000, SAT-0001, ..., catalogue numbers 10000 on,
// at the epoch 2026-06-21 10:00 UTC.
inline std::string manyLowOrbitsFile(int count) {
  std::string file;
  std::uint32_t seed = 2026;
  const auto next = [&seed](double range) {
    seed = seed * 1664525u + 1013904223u;
    return range * double(seed >> 8) / double(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    const int number = 10000 + i;
    char name[16], line1[80], line2[80];
    std::snprintf(name, sizeof name, "SAT-%04d", i);
    std::snprintf(line1, sizeof line1, "1 %05dU 26012A   26172.41666667  .00001000  00000-0  10000-3 0  999", number);
    std::snprintf(line2, sizeof line2, "2 %05d %8.4f %8.4f 0006703  69.9862 %8.4f %11.8f%5d", number, 40 + next(60),
                  next(360), next(360), 14 + next(2), 1000 + i);
    file += std::string(name) + "\n" + withElementChecksum(line1) + "\n" + withElementChecksum(line2) + "\n";
  }
  return file;
}

}  // namespace ky
