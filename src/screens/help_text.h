#pragma once
#include <span>
#include <string_view>

namespace ky {

// One page of help: its lines, printed one per row from `firstRow`, column 1.
struct HelpPage {
  int firstRow;
  std::span<const std::string_view> lines;
};

inline constexpr int kHelpPageCount = 4;

// The page with index 0..3 (page 1 to page 4).
HelpPage helpPage(int index);

}  // namespace ky
