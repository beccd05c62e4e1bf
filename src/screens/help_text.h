// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <span>
#include <string_view>

namespace ky {

// One page of help: its lines, printed one per row from `firstRow`, column 1.
struct HelpPage {
  int firstRow;
  std::span<const std::string_view> lines;
};

// What the program does, the screen and the data, the port's wiring, the
// station notes (converters, pulses, port address, Hamlib), how a rotator
// on a link takes each pass, the keys added since (by screen) and the
// closing remarks.
inline constexpr int kHelpPageCount = 7;

// The page with index 0..6 (page 1 to page 7).
HelpPage helpPage(int index);

}  // namespace ky
