// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/list_cursor.h"

#include <algorithm>

namespace ky {

// Turns a moving key into a new index, held at the ends of the list rather than wrapped; storing
// it is left to the caller.
std::optional<std::size_t> movedCursor(const KeyCode& key, std::size_t cursor, std::size_t count,
                                       std::size_t pageRows) {
  if (count == 0) return std::nullopt;
  const std::size_t last = count - 1;
  switch (lastCharOf(key)) {
    case scan::Up: return cursor == 0 ? 0 : cursor - 1;
    case scan::Down: return std::min(last, cursor + 1);
    // Compared before subtracting because the index is unsigned: with 16 rows, 5 gives 0 and 20
    // gives 4.
    case scan::PgUp: return cursor < pageRows ? 0 : cursor - pageRows;
    case scan::PgDn: return std::min(last, cursor + pageRows);
    case scan::Home: return 0;
    case scan::End: return last;
    default: return std::nullopt;
  }
}

}  // namespace ky
