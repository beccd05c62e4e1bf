// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/element_display.h"

#include "orbit/sun_elements.h"
#include "format/utf8_text.h"
#include "station/element_reader.h"
#include "format/field_room.h"
#include "format/format_using.h"
#include "text/line_prompt.h"

namespace ky {
namespace {

constexpr int kColumn = 5;
constexpr std::size_t kRoom = Framebuffer::kColumns - kColumn + 1;  // to the end of the row
constexpr std::string_view kNoNumber = "----";

// Every row of the page is cut at the end of its row: a longer one would
// wrap onto the row of the next. Nothing stands right of a row's value, so
// a value too wide for its mask may use the row up to there.
void printRow(Framebuffer& screen, int row, std::string_view text) {
  screen.printAt(row, kColumn, cutToRoom(text, kRoom));
}

// The sun's set has no catalogue number, epoch or element-set number of its
// own; what the set in memory held there belonged to the satellite before.
void drawElementRows(Framebuffer& screen, const ElementSet& elements, bool sun) {
  const auto identity = [&](int row, std::string_view mask, double value) {
    printRow(screen, row, sun ? maskWithoutValue(mask, kNoNumber) : formatUsing(mask, value));
  };
  identity(7, "Cat.no     ##### ", elements.catalogNumber);
  identity(8, "Epoch time #####.########", elements.epochPacked);
  identity(9, "Elem.set   #####", elements.elementSetNumber);
  printRow(screen, 10, formatUsing("Inclination#####.#### deg", elements.inclinationDeg));
  printRow(screen, 11, formatUsing("RA of node #####.#### deg", elements.raanDeg));
  printRow(screen, 12, formatUsing("Eccentricity##.#######   ", elements.eccentricity));
  printRow(screen, 13, formatUsing("Arg of per. ####.#### deg", elements.argPerigeeDeg));
  printRow(screen, 14, formatUsing("Mean anom. #####.#### deg", elements.meanAnomalyDeg));
  printRow(screen, 15, formatUsing("Mean mot. ##.######## r/d", elements.meanMotionRevPerDay));
  printRow(screen, 16, formatUsing("Decay rate ##.##^^^^  r/d/d", elements.decayRevPerDay2));
  printRow(screen, 17, formatUsing("Epoch rev       #####    ", elements.epochOrbit));
}

}  // namespace

Screen runElementDisplay(Platform& platform, StationSettings& settings) {
  Framebuffer& screen = platform.screen;

  screen.clear();
  // The set named now, read for this page alone: the satellite in force
  // changes only when the main screen loads it.
  ElementSet elements;
  if (isSunName(settings.satelliteName)) {
    elements = sunElementSet();
  } else {
    std::optional<FoundSet> found = readElementSet(settings.elementFileName, settings.satelliteName);
    if (!found) return Screen::DataSettingsNotFound;  // also a damaged set
    const ElementLines& lines = found->lines;
    // A name given cut short is completed from a short name line; a
    // catalogue number stays as given (it finds the set whatever its name).
    const std::string_view name = nameOfLine(lines.nameLine);
    if (!lines.foundByNumber && characterCount(name) < kNameCompletionLimit) settings.satelliteName = std::string(name);
    elements = std::move(found->elements);
    const bool namedByFile = lines.foundByNumber && !elements.name.empty();
    printRow(screen, 2, namedByFile ? elements.name : settings.satelliteName);
    printRow(screen, 3, lines.line1);
    printRow(screen, 4, lines.line2);
  }
  drawElementRows(screen, elements, isSunName(settings.satelliteName));

  screen.locate(20, 5);
  promptNumber(platform, "enter back");  // Enter, a number or Esc
  return Screen::DataSettings;
}

}  // namespace ky
