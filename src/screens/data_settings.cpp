// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/data_settings.h"

#include <string>

#include "ephemeris/model_choice.h"
#include "platform/key_codes.h"
#include "screens/date_time_reply.h"
#include "screens/element_update_page.h"
#include "format/decimal_text.h"
#include "format/field_room.h"
#include "format/format_using.h"
#include "station/element_reader.h"
#include "station/satellite_finder.h"
#include "station/settings_table.h"
#include "text/line_prompt.h"
#include "text/row_clear.h"
#include "text/message_page.h"
#include "screens/elements_missing.h"
#include "station/missing_elements.h"

namespace ky {
namespace {

constexpr int kTitleColour = 14;
constexpr std::string_view kNoElementsHint = "No element set: <u> fetches a NORAD file, or <4> and SUN for the sun";
constexpr int kPageColour = 7;
constexpr int kUplinkHintRow = 20;
// The model key's line: in the key column, below the note on names, which
// reaches over that column on row 24.
constexpr int kModelKeyRow = 25, kModelKeyColumn = 44;
// The UT1 key's line below it, beside "Time in UTC".
constexpr int kUt1KeyRow = 26;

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

// Entry 4 as the page shows it: the name given, or the name found when that
// is more (a name cut short), or both when the file names the set otherwise
// (a catalogue number given: "25544 = ISS (ZARYA)").
std::string satelliteShown(const StationSettings& settings) {
  ElementSet elements;
  if (loadElementSet(settings, elements) != LoadResult::Loaded || elements.name.empty()) return settings.satelliteName;
  if (elements.name.starts_with(settings.satelliteName)) return elements.name;
  return settings.satelliteName + " = " + elements.name;
}

// How a refusal names a range: "-90...90 deg"; a frequency's, which an
// inverting transponder's uplink gives negative, as "+-300000 MHz".
struct RangeNamed {
  std::string_view unit;
  bool eitherWay = false;
};
constexpr RangeNamed kDegrees{"deg"}, kMetres{"m"}, kMegahertz{"MHz", true}, kSeconds{"s"};

std::string rangeNamed(const SettingRange& range, const RangeNamed& named) {
  const std::string ends = named.eitherWay ? "+-" + generalText(range.highest, 7) : rangeText(range);
  return ends + " " + std::string(named.unit);
}

// Esc and an empty reply keep the value the operator already had. A value
// outside what the station's settings keep is refused like a number that
// does not read, and the refusal names the range.
template <typename Value>
void promptSetting(Platform& platform, StationSettings& settings, Value StationSettings::*field, std::string_view text,
                   const RangeNamed& named, const PromptRoom& place = {}) {
  platform.screen.locate(kPromptRow, 10);
  const SettingRange range = validRange(settings, settingRow(field)).value();
  const auto usable = [&](double typed) {
    const Value stored = Value(typed);  // as the field will hold it
    return stored >= range.lowest && stored <= range.highest;
  };
  const std::string refusal = "Redo from start: " + rangeNamed(range, named);
  if (const std::optional<double> reply = promptNumberWhere(platform, text, place, refusal, usable))
    storeTypedSetting(settings, field, *reply);
}

// False for Esc; an empty reply keeps the name the operator already had.
bool promptName(Platform& platform, std::string_view text, std::string& name) {
  platform.screen.locate(kPromptRow, 10);
  PromptEnd end = PromptEnd::Esc;
  if (std::optional<std::string> reply = promptString(platform, text, {}, &end)) name = std::move(*reply);
  return end != PromptEnd::Esc;
}

// The clock's answer to a typed date or time; nothing for Esc or an empty reply.
template <typename Set>
std::string clockReply(Platform& platform, std::string_view text, Set set) {
  platform.screen.locate(kPromptRow, 10);
  const std::optional<std::string> reply = readReplyLine(platform, text);
  if (!reply || reply->find_first_not_of(' ') == std::string::npos) return {};
  return clockAnswer(platform.clock, set(platform.clock, *reply));
}

// The catalogue number of the satellite the settings name; none for the sun
// and for a satellite not found.
std::optional<long> catalogueNumberNamed(const StationSettings& settings) {
  if (isSunName(settings.satelliteName)) return std::nullopt;
  const std::optional<ElementLines> lines = findElementLines(settings.elementFileName, settings.satelliteName);
  if (!lines) return std::nullopt;
  return catalogueNumberOfLine1(lines->line1);
}

}  // namespace

std::string chosenTransmitterText(const StationSettings& settings, const SatelliteMemories& satellites,
                                  TransmitterCatalogue& transmitters) {
  const std::optional<long> number = catalogueNumberNamed(settings);
  const auto memory = number ? satellites.find(*number) : satellites.end();
  if (memory == satellites.end() || memory->second.transmitterUuid.empty()) return "Transmitter: none";
  transmitters.refresh(transmitterFilesOf(settings));
  const std::optional<Transmitter> chosen = transmitters.find(*number, memory->second.transmitterUuid);
  if (!chosen) return "Transmitter: " + memory->second.transmitterUuid + " (not listed)";
  return "Transmitter: " + (chosen->description.empty() ? chosen->uuid : chosen->description);
}

void drawTransmitterRows(Framebuffer& screen, const StationSettings& settings, const SatelliteMemories& satellites,
                         TransmitterCatalogue& transmitters) {
  const std::string file = settings.transmittersFile.empty() ? kDefaultTransmittersFile : settings.transmittersFile;
  printSatRow(screen, kTransmittersFileRow, pathBetween("<f> Transmitters: ", file, ""));
  printSatRow(screen, kChosenTransmitterRow, chosenTransmitterText(settings, satellites, transmitters));
}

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
  printSatRow(screen, 10, nameBetween("4. Name:    ", satelliteShown(settings), ""));
  printSatRow(screen, 11, pathBetween("5. NORAD file: ", settings.elementFileName, ""));
  // Shown as the classic model takes them, as they always were.
  screen.printAt(13, kSatColumn, formatInMask("6. Down freq. ###### MHz ", float(settings.downlinkMHz)));
  screen.printAt(14, kSatColumn, formatInMask("7. Up   freq. ###### MHz ", float(settings.uplinkMHz)));
  printSatRow(screen, 16, pathBetween("8. See  ", settings.elementFileName, " data"));
  printSatRow(screen, 17, nameBetween("9. See  ", settings.satelliteName, " data in Amsat form"));
  screen.printAt(21, 44, "<d> Change date");
  screen.printAt(22, 44, "<t> Change time");
  const std::string model = "<m> Orbit model: " + std::string(nameOf(modelChoiceOf(settings.orbitModel)));
  screen.printAt(kModelKeyRow, kModelKeyColumn, fillRoom(model, 24));
  screen.printAt(kUt1KeyRow, kModelKeyColumn, formatInMask("<x> UT1-UTC  ##.### s", settings.ut1MinusUtcS));
}

Screen runDataSettings(Platform& platform, StationSettings& settings) {
  TransmitterCatalogue transmitters;
  return runDataSettings(platform, settings, SatelliteMemories{}, transmitters);
}

Screen runDataSettings(Platform& platform, StationSettings& settings, const SatelliteMemories& satellites,
                       TransmitterCatalogue& transmitters) {
  Framebuffer& screen = platform.screen;

  drawDataSettingsFrame(screen);
  drawDataSettingsValues(screen, settings);
  drawTransmitterRows(screen, settings, satellites, transmitters);
  drawElementAge(screen, settings, platform.clock);

  // The answer to a clock setting stays on the prompt row until the next
  // key; so does the way out when the satellite has no element set.
  bool answerShown = false;
  if (ElementSet elements; loadElementSet(settings, elements) == LoadResult::NotFound) {
    screen.locate(kPromptRow, 10);
    screen.printInline(cutToRoom(kNoElementsHint, Framebuffer::kColumns - 10 + 1));
    answerShown = true;
  }
  for (;;) {
    const KeyCode key = platform.host.waitKey();
    if (answerShown) {
      clearToRowEnd(screen, kPromptRow, 10);
      answerShown = false;
    }
    if (leavesSettingsPage(key)) return Screen::Main;

    std::string answer;
    if (key == "1") {
      promptSetting(platform, settings, &StationSettings::latitudeDeg, "Latitude /deg", kDegrees);
    } else if (key == "2") {
      promptSetting(platform, settings, &StationSettings::longitudeDeg, "Longitude /deg ", kDegrees);
    } else if (key == "3") {
      promptSetting(platform, settings, &StationSettings::heightM, "Height /m      ", kMetres);
    } else if (key == "4") {
      // An empty reply still shows the set of the name kept; Esc stays here.
      if (promptName(platform, "Sat. name      ", settings.satelliteName)) return Screen::ElementDisplay;
    } else if (key == "5") {
      promptName(platform, "NORAD file     ", settings.elementFileName);
    } else if (key == "f") {
      promptName(platform, "Transmitters file", settings.transmittersFile);
      if (settings.transmittersFile == kDefaultTransmittersFile) settings.transmittersFile.clear();
    } else if (key == "6") {
      promptSetting(platform, settings, &StationSettings::downlinkMHz, "Down freq. /MHz    ", kMegahertz);
    } else if (key == "7") {
      screen.printAt(kUplinkHintRow, 10, "As negative if transponder inverting");
      // A refusal goes below the hint, which stays while the prompt is asked again.
      promptSetting(platform, settings, &StationSettings::uplinkMHz, "Up freq. /MHz     ", kMegahertz,
                    PromptRoom{kUplinkHintRow + 1});
      screen.printAt(kUplinkHintRow, 10, blanks(37));
    } else if (key == "8") {
      return Screen::TextFilePager;
    } else if (key == "9") {
      return Screen::ElementDisplay;
    } else if (key == "d") {
      answer = clockReply(platform, "New date as mm-dd-yyyy", setClockDate);
    } else if (key == "t") {
      answer = clockReply(platform, "New time as hh:mm:ss", setClockTime);
    } else if (key == "u") {
      answer = runElementUpdate(platform, settings);
    } else if (key == "x") {
      promptSetting(platform, settings, &StationSettings::ut1MinusUtcS, "UT1-UTC /s", kSeconds);
    } else if (key == "m") {
      const bool sgp4 = modelChoiceOf(settings.orbitModel) == ModelChoice::Sgp4;
      settings.orbitModel = settingOf(sgp4 ? ModelChoice::Classic : ModelChoice::Sgp4);
    } else {
      continue;
    }

    drawDataSettingsValues(screen, settings);
    drawTransmitterRows(screen, settings, satellites, transmitters);
    drawElementAge(screen, settings, platform.clock);
    if (!answer.empty()) {
      screen.locate(kPromptRow, 10);
      screen.printInline(cutToRoom(answer, Framebuffer::kColumns - 10 + 1));
      answerShown = true;
    }
  }
}

Screen runDataSettingsNotFound(Platform& platform, StationSettings& settings) {
  TransmitterCatalogue transmitters;
  return runDataSettingsNotFound(platform, settings, SatelliteMemories{}, transmitters);
}

Screen runDataSettingsNotFound(Platform& platform, StationSettings& settings, const SatelliteMemories& satellites,
                               TransmitterCatalogue& transmitters) {
  if (runElementsMissing(platform, missingElementsText(settings, kMissingWhyRoom)) == AfterMissing::Quit)
    return Screen::Exit;
  return runDataSettings(platform, settings, satellites, transmitters);
}

}  // namespace ky
