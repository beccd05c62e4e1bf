// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/turtle_path.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace ky {

// Reads the path one command letter at a time, in either case, with an optional count after it.
// Moves advance the caller's pen and may call stroke, while s and c change the caller's style,
// which therefore carries over to the next path.
void walkTurtlePath(std::string_view path, TurtleStyle& style, double& penColumn, double& penRow,
                    const TurtleStroke& stroke) {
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
      // The cap keeps a long run of digits within the range of the int casts below.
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
        // This skips the reset at the loop's foot, so the prefix lasts over blanks up to the next
        // command. Any other command uses it up: "bs4r5" draws.
        continue;
      case 'u': case 'd': case 'l': case 'r': {
        double n = readCount(present);
        if (!present) n = 1;
        // With a unit of 3 quarters, "r3" moves 9 / 4 = 2.25 pixels.
        double lengthPx = n * style.unitQuarters / 4.0;
        double toColumn = penColumn, toRow = penRow;
        if (command == 'u') toRow -= lengthPx;
        if (command == 'd') toRow += lengthPx;
        if (command == 'l') toColumn -= lengthPx;
        if (command == 'r') toColumn += lengthPx;
        if (!blank) stroke(penColumn, penRow, toColumn, toRow, style.colour);
        penColumn = toColumn;
        penRow = toRow;
        break;
      }
      case 's': {
        double n = readCount(present);
        // Without a number the unit stays as it was.
        if (present) style.unitQuarters = static_cast<int>(std::min(n, 1e6));
        break;
      }
      case 'c': {
        double n = readCount(present);
        if (present) style.colour = static_cast<int>(n) & 15;
        break;
      }
      default:
        break;  // blanks and unknown characters
    }
    if (command != ' ' && command != '\t') blank = false;
  }
}

}  // namespace ky
