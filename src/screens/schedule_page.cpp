// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/schedule_page.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calendar/unix_seconds.h"
#include "format/field_room.h"
#include "format/format_using.h"
#include "format/utf8_text.h"
#include "orbit/time_base.h"
#include "platform/key_codes.h"
#include "screens/data_settings.h"
#include "screens/list_cursor.h"
#include "screens/schedule_job.h"
#include "screens/schedule_rows.h"
#include "state/model_in_use.h"
#include "station/element_reader.h"
#include "station/favourite_satellites.h"
#include "station/settings_table.h"
#include "text/line_prompt.h"
#include "text/main_panels.h"
#include "text/row_clear.h"

namespace ky {
namespace {

constexpr std::string_view kTitle = "*****    Pass   Schedule         *****   ";
constexpr std::string_view kKeys = "<esc> back  <enter> select  <e> min. EL  <h> hours  <f> favourites  </> find";
constexpr std::string_view kSearchKeys = "Type the name or number   <enter> or <esc> ends the search";
constexpr std::string_view kFindLabel = "Find: ";
constexpr std::size_t kLongestSearch = 40;

// The page's rows: what is listed, the column titles, the list, a note and
// the place in the list, the prompts, the keys.
constexpr int kColumn = 4;
constexpr int kMarkColumn = 2;  // ">" before the row chosen
constexpr int kStartRow = 6, kSatellitesRow = 7, kHeaderRow = 9, kFirstListRow = 10;
constexpr std::size_t kListRows = 16;
constexpr int kNoteRow = 26, kAskRow = 27, kKeysRow = 28;
// The place in the list stands at the right of the note row, its end under
// the table's last column.
constexpr std::size_t kPositionRoom = 24;
constexpr std::size_t kNoteRoom = kScheduleRowWidth - kPositionRoom - 2;

constexpr int kPageColour = 7, kChosenColour = 15, kNowColour = 14, kOldSetColour = 12;
constexpr int kNowColumn = kColumn + int(kScheduleRowWidth) - 3;
constexpr int kOldMarkColumn = kColumn + int(kScheduleNameRoom);

constexpr long kFewestHours = 1, kMostHours = 240;
constexpr double kHighestMinElevationDeg = 89;
// How often the progress line is brought up to date while the keys are polled.
constexpr std::chrono::milliseconds kProgressPeriod{20};

void showAt(Framebuffer& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  screen.printInline(fillRoom(text, std::size_t(Framebuffer::kColumns + 1 - column)));
}
void showRow(Framebuffer& screen, int row, std::string_view text) { showAt(screen, row, kColumn, text); }

bool leavesSchedule(const KeyCode& key) {
  const char last = lastCharOf(key);
  return last == kEsc || last == scan::F7;
}

// Gives the last two digits, with a leading zero: 7 becomes "07". The value must not be negative.
std::string twoDigits(int value) { return {char('0' + value / 10 % 10), char('0' + value % 10)}; }

void drawFrame(Framebuffer& screen) {
  beginSettingsPage(screen, kTitle);
  showRow(screen, kHeaderRow, scheduleHeaderText());
  showRow(screen, kKeysRow, kKeys);
}

std::string hoursText(double hours) { return std::to_string(std::lround(hours)) + " h"; }

// What the list holds: from when, above which elevation, of which satellites.
void drawWhat(Framebuffer& screen, const ClockReading& start, const StationSettings& settings,
              double minElevationDeg, double hours) {
  const std::string when = std::to_string(start.year) + "-" + twoDigits(start.month) + "-" + twoDigits(start.day) +
                           " " + twoDigits(start.hour) + ":" + twoDigits(start.minute) + ":" +
                           twoDigits(start.second);
  showRow(screen, kStartRow,
          "Next " + hoursText(hours) + " from " + when + " UTC, above " + formatInMask("##.# deg", minElevationDeg));
  const std::string favourites = favouritesText(favouriteNames(settings.favouriteSatellites));
  showRow(screen, kSatellitesRow,
          favourites.empty() ? "Satellites: every set of " + settings.elementFileName : "Satellites: " + favourites);
}

// Starts at the mark column and takes in the note row, so that neither the ">" nor the note of the
// previous list stays up during a new computation.
void clearList(Framebuffer& screen) {
  for (int row = kFirstListRow; row <= kNoteRow; ++row) clearToRowEnd(screen, row, kMarkColumn);
}

void drawProgress(Framebuffer& screen, const ScheduleJob& job, const std::string& elementFileName) {
  const std::size_t total = job.setsTotal();
  showRow(screen, kFirstListRow,
          total == 0 ? "Reading " + elementFileName
                     : "Computing passes: " + std::to_string(job.setsDone()) + " of " + std::to_string(total) +
                           " sets");
}

// The favourites not found and the sets the model could not compute.
std::string noteOf(const ScheduleResult& result, const std::vector<std::string>& names) {
  // The failures hold indices into the satellites, so names must be in that same order. With both
  // kinds present the note reads "Not found: A; not computed: B".
  std::string note;
  if (!result.notFound.empty()) note = "Not found: " + favouritesText(result.notFound);
  if (!result.schedule.failures.empty()) {
    std::vector<std::string> failed;
    for (const ScheduleFailure& failure : result.schedule.failures) failed.push_back(names[failure.satellite]);
    note += (note.empty() ? "" : "; ") + std::string("not computed: ") + favouritesText(failed);
  }
  return note;
}

struct ListShown {
  const ScheduleResult& result;
  const std::vector<std::string>& names;  // of result.satellites
  const std::vector<bool>& oldSets;       // of result.satellites: older than kOldSetAgeDays
  double minElevationDeg;
  double hours;
};

// Each satellite's set older than the main screen's limit at `start` (the
// sun's never).
std::vector<bool> oldSetsOf(const ScheduleResult& result, const ClockReading& start) {
  std::vector<bool> old;
  const DayNumber now = dayNumberOf(start);
  for (const ScheduleSatellite& satellite : result.satellites) {
    const ElementSet& e = satellite.set.elements;
    old.push_back(!satellite.set.line1.empty() && elementAgeDays(e.epochYear, e.epochDay, now) > kOldSetAgeDays);
  }
  return old;
}

// The rows' satellites older than the limit: the note says what the mark means.
bool listsOldSets(const ListShown& list) {
  for (const ScheduleRow& row : list.result.schedule.rows)
    if (list.oldSets[row.satellite]) return true;
  return false;
}

void drawList(Framebuffer& screen, const ListShown& list, std::size_t cursor, UtcInstant now) {
  const std::vector<ScheduleRow>& rows = list.result.schedule.rows;
  const std::size_t first = cursor / kListRows * kListRows;
  for (std::size_t k = 0; k < kListRows; ++k) {
    const int row = kFirstListRow + int(k);
    const std::size_t i = first + k;
    if (i >= rows.size()) {
      clearToRowEnd(screen, row, kMarkColumn);
      continue;
    }
    const bool chosen = i == cursor;
    const bool old = list.oldSets[rows[i].satellite];
    const std::string& name = list.names[rows[i].satellite];
    const std::string text = rows[i].orbitEnd ? scheduleEndRowText(name, *rows[i].orbitEnd, old)
                                              : scheduleRowText(name, rows[i].pass, now, old);
    screen.setTextColour(chosen ? kChosenColour : kPageColour);
    showAt(screen, row, kMarkColumn, std::string(chosen ? "> " : "  ") + text);
    if (text.ends_with("now")) {
      screen.setTextColour(kNowColour);
      screen.locate(row, kNowColumn);
      screen.printInline("now");
    }
    if (old) {
      screen.setTextColour(kOldSetColour);
      screen.locate(row, kOldMarkColumn);
      screen.printInline(kOldSetMark);
    }
  }
  screen.setTextColour(kPageColour);
  if (rows.empty()) {
    const ScheduleResult& result = list.result;
    std::string why = result.failure;
    if (why.empty() && result.satellites.empty()) why = "None of the satellites is in the element file";
    if (why.empty())
      why = "No passes above " + formatInMask("##.# deg", list.minElevationDeg) + " in the next " +
            hoursText(list.hours);
    showRow(screen, kFirstListRow, why);
  }
  const std::size_t shown = std::min(kListRows, rows.size() - std::min(rows.size(), first));
  const std::string position = rows.empty() ? "" : pagePositionText(first, shown, rows.size());
  std::string note = noteOf(list.result, list.names);
  if (listsOldSets(list)) note += std::string(note.empty() ? "" : "; ") + std::string(kOldSetMark) + " set over 14 days old";
  showRow(screen, kNoteRow,
          fillRoom(note, kNoteRoom) + "  " + std::string(kPositionRoom - std::min(kPositionRoom, position.size()), ' ') +
              position);
}

// The row the search jumps to: the first whose satellite's name or number
// begins with `typed`.
std::optional<std::size_t> rowFound(const ListShown& list, std::string_view typed) {
  const std::vector<ScheduleRow>& rows = list.result.schedule.rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t satellite = rows[i].satellite;
    if (beginsWithTyped(list.names[satellite], catalogueTextOf(list.result.satellites[satellite].set), typed)) return i;
  }
  return std::nullopt;
}

void showSearch(Framebuffer& screen, std::string_view typed, bool found) {
  std::string line = std::string(kFindLabel) + std::string(typed);
  const int cursorColumn = kColumn + int(characterCount(line));
  if (!typed.empty() && !found) line += "   (no satellite begins so)";
  showRow(screen, kAskRow, line);
  screen.drawTextCursor(kAskRow, cursorColumn);
}

// One key of the search: true when it ends the search (Enter or Esc).
bool searchKey(Framebuffer& screen, const ListShown& list, const KeyCode& key, std::string& typed,
               std::size_t& cursor) {
  if (key.size() == 1 && (key[0] == kEnter || key[0] == kEsc)) {
    clearToRowEnd(screen, kAskRow, 1);
    showRow(screen, kKeysRow, kKeys);
    return true;
  }
  if (key.size() == 1 && key[0] == kBackspace) {
    if (typed.empty()) return false;
    typed.erase(startOfLast(typed, 1));
  } else if (isTypedCharacter(key) && characterCount(typed) < kLongestSearch) {
    typed += key;
  } else {
    return false;
  }
  const std::optional<std::size_t> found = rowFound(list, typed);
  if (found) cursor = *found;
  showSearch(screen, typed, found.has_value());
  return false;
}

// The list's "AOS in" column moves on a minute at a time: the wait ends a
// little after the clock's next minute.
std::chrono::milliseconds untilNextMinute(const ClockReading& reading) {
  const int intoMinute = std::clamp(reading.second, 0, 59) * 1000 + std::clamp(reading.millisecond, 0, 999);
  return std::chrono::milliseconds(60'000 - intoMinute + 5);
}

UtcInstant instantOfReading(const ClockReading& reading) { return instantOfUnixSeconds(unixSecondsOf(reading)); }

// A prompt asks on its row with the keys' row blank: the page's keys do
// not act meanwhile, and a refusal ("Redo from start") stands there alone.
// It leaves the rows as it found them: blank, and the keys below.
void startPrompt(Framebuffer& screen) {
  clearToRowEnd(screen, kKeysRow, 1);
  screen.locate(kAskRow, kColumn);
}
void endPrompt(Framebuffer& screen) {
  clearToRowEnd(screen, kAskRow, 1);
  showRow(screen, kKeysRow, kKeys);
}

// "e": true when the minimum elevation changed.
bool askMinElevation(Platform& platform, double& scheduleMinElevationDeg) {
  startPrompt(platform.screen);
  const std::optional<double> reply = promptNumber(platform, "Min. elevation /deg");
  endPrompt(platform.screen);
  if (!reply || !std::isfinite(*reply)) return false;
  const double minElevationDeg = std::clamp(*reply, 0.0, kHighestMinElevationDeg);
  if (minElevationDeg == scheduleMinElevationDeg) return false;
  scheduleMinElevationDeg = minElevationDeg;
  return true;
}

// "f": true when the favourites changed. The list in force is shown on the
// note row meanwhile.
bool askFavourites(Platform& platform, StationSettings& settings) {
  const std::string now = favouritesText(favouriteNames(settings.favouriteSatellites));
  showRow(platform.screen, kNoteRow,
          "Now: " + (now.empty() ? std::string("every set") : now) + "   (Enter keeps, - lists every set)");
  startPrompt(platform.screen);
  const std::optional<std::string> reply = promptString(platform, "Favourites, commas between");
  endPrompt(platform.screen);
  clearToRowEnd(platform.screen, kNoteRow, kColumn);
  if (!reply) return false;
  const std::string favourites = *reply == "-" ? std::string() : favouritesText(favouriteNames(*reply));
  if (favourites == settings.favouriteSatellites) return false;
  settings.favouriteSatellites = favourites;
  return true;
}

// "h": true when the span changed.
bool askHours(Platform& platform, double& scheduleHours) {
  startPrompt(platform.screen);
  const std::optional<long> reply = promptWholeNumber(platform, "Hours ahead, 1...240", kFewestHours, kMostHours);
  endPrompt(platform.screen);
  if (!reply || double(*reply) == scheduleHours) return false;
  scheduleHours = double(*reply);
  return true;
}

bool askAndChange(ScheduleParts parts, const KeyCode& key) {
  if (key == "e") return askMinElevation(parts.platform, parts.scheduleMinElevationDeg);
  if (key == "h") return askHours(parts.platform, parts.scheduleHours);
  if (key == "f") return askFavourites(parts.platform, parts.settings);
  return false;
}

// What finds the satellite chosen as the main screen finds its satellite:
// the favourite that found it; else the set's name when that finds this very
// set (the first name beginning with it may be another one's), else its
// catalogue number. Either must be a text the settings file can hold.
std::string satelliteToSelect(const std::string& elementFileName, const ScheduleSatellite& satellite) {
  if (!satellite.favourite.empty()) return satellite.favourite;
  const auto findsIt = [&](const std::string& given) {
    if (!selectsSatellite(given) || !settingsTextFits(given)) return false;
    const std::optional<ElementLines> lines = findElementLines(elementFileName, given);
    return lines && lines->line1 == satellite.set.line1;
  };
  std::string name(nameOfLine(satellite.set.name));
  if (findsIt(name)) return name;
  const std::string number = catalogueTextOf(satellite.set);
  return findsIt(number) || !settingsTextFits(name) ? number : name;
}

// How the computation ended.
enum class Computed { Done, Left, Changed };

// Runs the job until its result is there, answering the keys meanwhile.
Computed computeWithKeys(ScheduleParts parts, ScheduleJob& job, std::optional<ScheduleResult>& result) {
  Platform& platform = parts.platform;
  for (;;) {
    drawProgress(platform.screen, job, parts.settings.elementFileName);
    const KeyCode key = platform.host.pollKey();
    if (leavesSchedule(key)) return Computed::Left;
    if (askAndChange(parts, key)) return Computed::Changed;
    if (job.waitFor(kProgressPeriod)) {
      result = job.take();
      return Computed::Done;
    }
  }
}

}  // namespace

Screen runSchedule(ScheduleParts parts) { return runSchedule(parts, modelInUseFor(parts.settings)); }

Screen runSchedule(ScheduleParts parts, const ModelFor& modelFor) {
  Platform& platform = parts.platform;
  Framebuffer& screen = platform.screen;
  StationSettings& settings = parts.settings;
  drawFrame(screen);

  for (;;) {  // once for every list computed
    const ClockReading start = platform.clock.now();
    ScheduleRequest request;
    request.start = instantOfUnixSeconds(unixSecondsOf(start));
    request.hours = std::clamp(parts.scheduleHours, double(kFewestHours), double(kMostHours));
    request.minElevationDeg = parts.scheduleMinElevationDeg;
    request.model = modelChoiceIn(settings);
    drawWhat(screen, start, settings, parts.scheduleMinElevationDeg, request.hours);
    clearList(screen);

    std::optional<ScheduleResult> result;
    {
      ScheduleJob job({settings.elementFileName, favouriteNames(settings.favouriteSatellites)}, modelFor, request);
      const Computed computed = computeWithKeys(parts, job, result);
      if (computed == Computed::Left) return Screen::Main;
      if (computed == Computed::Changed) continue;
    }

    std::vector<std::string> names;
    for (const ScheduleSatellite& satellite : result->satellites) names.push_back(scheduleNameOf(satellite));
    const std::vector<bool> oldSets = oldSetsOf(*result, start);
    const ListShown list{*result, names, oldSets, request.minElevationDeg, request.hours};
    const std::vector<ScheduleRow>& rows = result->schedule.rows;
    std::size_t cursor = 0;
    std::optional<std::string> search;  // the text typed since "/", while the search runs
    ClockReading drawnAt = platform.clock.now();
    drawList(screen, list, cursor, instantOfReading(drawnAt));
    for (;;) {
      const ClockReading reading = platform.clock.now();
      if (reading.minute != drawnAt.minute || reading.hour != drawnAt.hour || reading.day != drawnAt.day) {
        drawnAt = reading;
        drawList(screen, list, cursor, instantOfReading(reading));
        if (search) showSearch(screen, *search, !search->empty() && rowFound(list, *search).has_value());
      }
      const KeyCode key = platform.host.waitKeyFor(untilNextMinute(reading));
      if (key.empty()) continue;
      if (search) {
        if (searchKey(screen, list, key, *search, cursor)) search.reset();
        drawList(screen, list, cursor, instantOfReading(drawnAt));
        continue;
      }
      if (key == "/") {
        search.emplace();
        showRow(screen, kKeysRow, kSearchKeys);
        showSearch(screen, *search, false);
        continue;
      }
      if (leavesSchedule(key)) return Screen::Main;
      if (lastCharOf(key) == kEnter && !rows.empty()) {
        settings.satelliteName = satelliteToSelect(settings.elementFileName, result->satellites[rows[cursor].satellite]);
        return Screen::Main;
      }
      if (askAndChange(parts, key)) break;
      if (const std::optional<std::size_t> moved = movedCursor(key, cursor, rows.size(), kListRows)) cursor = *moved;
      drawList(screen, list, cursor, instantOfReading(drawnAt));
    }
  }
}

}  // namespace ky
