// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/duration_text.h"

#include <cstdio>

namespace ky {

// Splits the seconds by division and remainder; only minutes and seconds are zero-padded, so 93780
// gives "26:03:00".
std::string durationText(long long seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace ky
