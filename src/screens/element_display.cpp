#include "screens/element_display.h"

#include "orbit/sun_elements.h"
#include "station/element_reader.h"
#include "text/format_using.h"
#include "text/line_prompt.h"

namespace ky {
namespace {

void drawElementRows(Framebuffer& screen, const ElementSet& elements) {
  screen.printAt(7, 5, formatUsing("Cat.no     ##### ", elements.catalogNumber));
  screen.printAt(8, 5, formatUsing("Epoch time #####.########", elements.epochPacked));
  screen.printAt(9, 5, formatUsing("Elem.set   #####", elements.elementSetNumber));
  screen.printAt(10, 5, formatUsing("Inclination#####.#### deg", elements.inclinationDeg));
  screen.printAt(11, 5, formatUsing("RA of node #####.#### deg", elements.raanDeg));
  screen.printAt(12, 5, formatUsing("Eccentricity##.#######   ", elements.eccentricity));
  screen.printAt(13, 5, formatUsing("Arg of per. ####.#### deg", elements.argPerigeeDeg));
  screen.printAt(14, 5, formatUsing("Mean anom. #####.#### deg", elements.meanAnomalyDeg));
  screen.printAt(15, 5, formatUsing("Mean mot. ##.######## r/d", elements.meanMotionRevPerDay));
  screen.printAt(16, 5, formatUsing("Decay rate ##.##^^^^  r/d/d", elements.decayRevPerDay2));
  screen.printAt(17, 5, formatUsing("Epoch rev       #####    ", elements.epochOrbit));
}

}  // namespace

Screen runElementDisplay(Program& program) {
  Platform& platform = program.platform;
  Framebuffer& screen = platform.screen;
  StationSettings& settings = program.settings;

  screen.clear();
  if (isSunName(settings.satelliteName)) {
    // The sun's values, also when the name has only just been typed and the
    // set in memory is still the previous satellite's.
    applySunElementSet(program.elements);
  } else {
    const auto lines = findElementLines(settings.elementFileName, settings.satelliteName);
    if (!lines) return Screen::DataSettingsNotFound;
    const ElementSet read = parseElementLines(lines->line1, lines->line2);
    if (!hasFiniteFields(read)) return Screen::DataSettingsNotFound;  // a damaged set
    // A name given cut short is completed from a short name line.
    if (lines->nameLine.size() < kNameCompletionLimit) settings.satelliteName = lines->nameLine;
    program.elements = read;
    screen.printAt(2, 5, settings.satelliteName);
    screen.printAt(3, 5, lines->line1);
    screen.printAt(4, 5, lines->line2);
  }
  drawElementRows(screen, program.elements);

  screen.locate(20, 5);
  promptNumber(platform, "enter back");
  return Screen::DataSettings;
}

}  // namespace ky
