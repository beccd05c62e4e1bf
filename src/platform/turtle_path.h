// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The turtle-path language: u/d/l/r n draw n units (screen directions), a
// "b" prefix moves without drawing, "s n" sets the unit to n/4 pixel, "c n"
// sets the path colour; blanks allowed. Malformed input is skipped, never a
// failure.
#include <functional>
#include <string_view>

namespace ky {

// What persists from one path to the next.
struct TurtleStyle {
  int unitQuarters = 4;  // the unit in quarter pixels
  int colour = 15;
};

// A drawn stroke, from and to fractional pixel positions, in a colour.
using TurtleStroke = std::function<void(double column1, double row1, double column2, double row2, int colour)>;

// Walks `path` from the pen at (penColumn, penRow), fractional pixels, so
// units of 3/4 pixel add up exactly; each drawn move goes to `stroke`. The
// pen is left at the path's end and `style` as the path set it.
void walkTurtlePath(std::string_view path, TurtleStyle& style, double& penColumn, double& penRow,
                    const TurtleStroke& stroke);

}  // namespace ky
