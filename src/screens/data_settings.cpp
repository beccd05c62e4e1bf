#include "screens/data_settings.h"

#include <string>

#include "platform/key_codes.h"
#include "screens/date_time_reply.h"
#include "screens/element_update_page.h"
#include "format/field_room.h"
#include "format/format_using.h"
#include "station/settings_table.h"
#include "text/line_prompt.h"
#include "text/row_clear.h"
#include "text/message_page.h"

namespace ky {
namespace {

constexpr int kTitleColour = 14;
constexpr int kPageColour = 7;
constexpr int kUplinkHintRow = 20;

// The SAT column: every row of it runs from column 45 to the end of the row,
// and each is printed that wide, so a shorter value covers a longer one.
constexpr int kSatColumn = 45;
constexpr std::size_t kSatRoom = Framebuffer::kColumns - kSatColumn + 1;  // 36

std::string blanks(std::size_t count) { return std::string(count, ' '); }

void printSatRow(Framebuffer& screen, int row, const std::string& text) {
  screen.printAt(row, kSatColumn, fillRoom(text, kSatRoom));
}

// `label`, a value in the room the row leaves it, and `tail`; a name is cut
// at its end, a path keeps its end (the file name).
std::string nameBetween(std::string_view label, std::string_view name, std::string_view tail) {
  return std::string(label) + cutToRoom(name, kSatRoom - label.size() - tail.size()) + std::string(tail);
}
std::string pathBetween(std::string_view label, std::string_view path, std::string_view tail) {
  return std::string(label) + cutFrontToRoom(path, kSatRoom - label.size() - tail.size()) + std::string(tail);
}

double promptValue(Platform& platform, std::string_view text, const PromptRoom& place = {}) {
  platform.screen.locate(kPromptRow, 10);
  return promptNumber(platform, text, place);
}

// An empty reply keeps the name the operator already had.
void promptName(Platform& platform, std::string_view text, std::string& name) {
  platform.screen.locate(kPromptRow, 10);
  std::string reply = promptString(platform, text);
  if (!reply.empty()) name = std::move(reply);
}

std::string readClockReply(Platform& platform, std::string_view text) {
  platform.screen.locate(kPromptRow, 10);
  return readReplyLine(platform, text);
}

}  // namespace

void beginSettingsPage(Framebuffer& screen, std::string_view title) {
  screen.clear();
  screen.setPalette(0, 0, 0, 40);
  screen.setTextColour(kTitleColour);
  screen.printAt(4, 10, title);
  screen.setTextColour(kPageColour);
}

bool leavesSettingsPage(const KeyCode& key) {
  const char last = lastCharOf(key);
  return last == kEsc || last == scan::F7 || key == " ";
}

void drawDataSettingsFrame(Framebuffer& screen) {
  beginSettingsPage(screen, "*****    Data   Settings         *****   ");
  screen.printAt(24, 10, "SAT.name is case sensitive, but can be cut.");
  screen.printAt(25, 10, "NORAD file: 2-line data format");
  screen.printAt(26, 10, "Time in UTC");
  drawElementUpdateKey(screen);
  // Without a line end: after the file pager the text area ends at row 28,
  // and a line end there would scroll the whole page up by one row.
  screen.locate(28, 10);
  screen.printInline("<esc>  back");
}

void drawDataSettingsValues(Framebuffer& screen, const StationSettings& settings) {
  // The whole prompt row: a long reply reaches past the 38 columns of the
  // prompt's own width.
  clearToRowEnd(screen, kPromptRow, 10);
  screen.printAt(8, 10, "Gnd QTH:");
  screen.printAt(10, 10, formatInMask("1. LA:  ####.#### deg N", settings.latitudeDeg));
  screen.printAt(11, 10, formatInMask("2. LO:  ####.#### deg E", settings.longitudeDeg));
  screen.printAt(12, 10, formatInMask("3. HT:       #### m   ", settings.heightM));
  screen.printAt(8, kSatColumn, "SAT:");
  printSatRow(screen, 10, nameBetween("4. Name:    ", settings.satelliteName, ""));
  printSatRow(screen, 11, pathBetween("5. NORAD file: ", settings.elementFileName, ""));
  // Shown as the classic model takes them, as they always were.
  screen.printAt(13, kSatColumn, formatInMask("6. Down freq. ###### MHz ", float(settings.downlinkMHz)));
  screen.printAt(14, kSatColumn, formatInMask("7. Up   freq. ###### MHz ", float(settings.uplinkMHz)));
  printSatRow(screen, 16, pathBetween("8. See  ", settings.elementFileName, " data"));
  printSatRow(screen, 17, nameBetween("9. See  ", settings.satelliteName, " data in Amsat form"));
  screen.printAt(21, 44, "<d> Change date");
  screen.printAt(22, 44, "<t> Change time");
}

Screen runDataSettings(Program& program) {
  Platform& platform = program.platform;
  Framebuffer& screen = platform.screen;
  StationSettings& settings = program.settings;

  drawDataSettingsFrame(screen);
  drawDataSettingsValues(screen, settings);
  drawElementAge(screen, settings, platform.clock);

  // The answer to a clock setting stays on the prompt row until the next key.
  bool answerShown = false;
  for (;;) {
    const KeyCode key = platform.host.waitKey();
    if (answerShown) {
      clearToRowEnd(screen, kPromptRow, 10);
      answerShown = false;
    }
    if (leavesSettingsPage(key)) return Screen::Main;

    std::string answer;
    if (key == "1") {
      storeTypedSetting(settings, &StationSettings::latitudeDeg, promptValue(platform, "Latitude /deg"));
    } else if (key == "2") {
      storeTypedSetting(settings, &StationSettings::longitudeDeg, promptValue(platform, "Longitude /deg "));
    } else if (key == "3") {
      storeTypedSetting(settings, &StationSettings::heightM, promptValue(platform, "Height /m      "));
    } else if (key == "4") {
      promptName(platform, "Sat. name      ", settings.satelliteName);
      return Screen::ElementDisplay;
    } else if (key == "5") {
      promptName(platform, "NORAD file     ", settings.elementFileName);
    } else if (key == "6") {
      storeTypedSetting(settings, &StationSettings::downlinkMHz, promptValue(platform, "Down freq. /MHz    "));
    } else if (key == "7") {
      screen.printAt(kUplinkHintRow, 10, "As negative if transponder inverting");
      // A refusal goes below the hint, which stays while the prompt is asked again.
      storeTypedSetting(settings, &StationSettings::uplinkMHz,
                        promptValue(platform, "Up freq. /MHz     ", PromptRoom{kUplinkHintRow + 1}));
      screen.printAt(kUplinkHintRow, 10, blanks(37));
    } else if (key == "8") {
      return Screen::TextFilePager;
    } else if (key == "9") {
      return Screen::ElementDisplay;
    } else if (key == "d") {
      answer = clockAnswer(platform.clock, setClockDate(platform.clock, readClockReply(platform, "New date as mm-dd-yyyy")));
    } else if (key == "t") {
      answer = clockAnswer(platform.clock, setClockTime(platform.clock, readClockReply(platform, "New time as hh:mm:ss")));
    } else if (key == "u") {
      answer = runElementUpdate(program);
    } else {
      continue;
    }

    drawDataSettingsValues(screen, settings);
    drawElementAge(screen, settings, platform.clock);
    if (!answer.empty()) {
      screen.locate(kPromptRow, 10);
      screen.printInline(cutToRoom(answer, Framebuffer::kColumns - 10 + 1));
      answerShown = true;
    }
  }
}

Screen runDataSettingsNotFound(Program& program) {
  showFileMessage(program.platform, kKeplerDataNotFound);
  return runDataSettings(program);
}

}  // namespace ky
