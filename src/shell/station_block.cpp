// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/station_block.h"

#include "format/format_using.h"

namespace ky {

void drawStationBlock(Framebuffer& screen, const StationSettings& settings) {
  screen.setTextColour(8);
  screen.printAt(24, 66, "LA         N");
  // Seven places from column 69 end at 75, as do the height's six from 70.
  screen.printAt(24, 69, formatInMask("####.##", settings.latitudeDeg));
  screen.printAt(25, 66, "LO         E");
  screen.printAt(25, 69, formatInMask("####.##", settings.longitudeDeg));
  screen.printAt(26, 66, "HT         m");
  screen.printAt(26, 70, formatInMask("######", settings.heightM));
}

}  // namespace ky
