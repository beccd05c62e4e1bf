#pragma once
#include <span>
#include <string_view>

#include "platform/framebuffer.h"
#include "state/program.h"

namespace ky {

// One page of help: its lines, printed one per row from `firstRow`, column 1.
struct HelpPage {
  int firstRow;
  std::span<const std::string_view> lines;
};

inline constexpr int kHelpPageCount = 4;

// The page with index 0..3 (page 1 to page 4).
HelpPage helpPage(int index);

// Clears the screen and prints the page.
void drawHelpPage(Framebuffer& screen, int index);

// The help (F1): four pages of fixed text, from page 1 each time. PgDn or the
// space bar shows the next page (after page 4, page 1 again); F7 or Esc ends
// the help only, and the caller draws the main screen again. Other keys are
// ignored.
void runHelpPages(Program& program);

}  // namespace ky
