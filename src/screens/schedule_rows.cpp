// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/schedule_rows.h"

#include <cmath>

#include "calendar/unix_seconds.h"
#include "elements/two_line_format.h"
#include "format/duration_text.h"
#include "format/field_room.h"
#include "format/format_using.h"
#include "station/satellite_finder.h"

namespace ky {
namespace {


// Builds the text lines of the schedule list and the short texts that go with it: the titles, pass
// rows, orbit-end rows, search matches and page position. The titles and the pass rows both fill a
// Cells and go through rowOf, so one set of widths keeps them aligned, while the orbit-end row
// borrows only the name, mark, date and time widths. Nothing is kept between calls: the caller
// hands in `now`, and can renew the countdown by itself through timeToAosText.
std::string twoDigits(int value) { return {char('0' + value / 10 % 10), char('0' + value % 10)}; }

// Text too long for its column comes back whole, which pushes later columns right; the test also
// keeps the unsigned subtraction from wrapping.
std::string rightAligned(std::string_view text, std::size_t width) {
  return text.size() >= width ? std::string(text) : std::string(width - text.size(), ' ') + std::string(text);
}

// Whole degrees, 0 to 359.
std::string azimuthText(float azimuthDeg) {
  // The remainder is taken after rounding, so 359.6 becomes 360 and then 0, not "360"; -0.6
  // becomes -1 and then 359.
  const long degrees = std::lround(azimuthDeg) % 360;
  return std::to_string(degrees < 0 ? degrees + 360 : degrees);
}

// The columns after the name, in order; the numbers are right-aligned under
// their titles.
struct Cells {
  // scheduleHeaderText fills these by position, so a change of order here must be made there too.
  std::string date, aos, duration, maxElevation, maxAzimuth, aosAzimuth, losAzimuth, toAos;
};

constexpr std::size_t kDateRoom = 5, kAosRoom = 8, kToAosRoom = 8;

// `insteadOfAos` takes the date, the blank and the time together (5 + 1 + 8 = 14 columns), so the
// later columns stay put. The widths and blanks add up to kScheduleRowWidth, 76.
std::string rowOf(std::string_view name, std::string_view mark, const Cells& c, std::string_view insteadOfAos = {}) {
  const std::string when = insteadOfAos.empty() ? fillRoom(c.date, kDateRoom) + " " + fillRoom(c.aos, kAosRoom)
                                                  : fillRoom(insteadOfAos, kDateRoom + 1 + kAosRoom);
  return fillRoom(name, kScheduleNameRoom) + fillRoom(mark, 1) + " " + when + " " + rightAligned(c.duration, 8) +
         " " + rightAligned(c.maxElevation, 5) + " " + rightAligned(c.maxAzimuth, 5) + " " +
         rightAligned(c.aosAzimuth, 6) + " " + rightAligned(c.losAzimuth, 6) + " " + rightAligned(c.toAos, kToAosRoom);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool beginsWith(std::string_view text, std::string_view start, bool anyCase) {
  if (start.size() > text.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (anyCase ? lowerAscii(text[i]) != lowerAscii(start[i]) : text[i] != start[i]) return false;
  }
  return true;
}

// The date (mm-dd) and time (hh:mm:ss) columns of an instant, to the
// nearest second as the command line prints it.
void setWhen(Cells& c, UtcInstant instant) {
  // The instant is rounded before it is split, so a carry reaches the minutes, hours and date.
  const ClockReading at = clockReadingOf(nearestUnixSecondOf(instant));
  c.date = twoDigits(at.month) + "-" + twoDigits(at.day);
  c.aos = twoDigits(at.hour) + ":" + twoDigits(at.minute) + ":" + twoDigits(at.second);
}

}  // namespace

std::string scheduleHeaderText() {
  return rowOf("Satellite", "", {"Date", "AOS UTC", "Duration", "MaxEL", "MaxAZ", "AOS AZ", "LOS AZ", "AOS in"});
}

std::string timeToAosText(const FoundPass& pass, UtcInstant now) {
  // This comes first, so that an instant past AOS in the next test can only mean a pass that is
  // over.
  if (isAlwaysUp(pass) || inProgressAt(pass, now)) return "now";
  if (now >= pass.aos.at) return "";
  // Rounds up: 1 ms or 60,000 ms left gives 1 minute, 60,001 ms gives 2.
  const std::int64_t minutes = (pass.aos.at.unixMillis - now.unixMillis + 59'999) / 60'000;
  constexpr std::int64_t kHoursShownAlone = 100;
  // 5,999 minutes still reads "in 99:59"; 6,000 reads "in 100 h". Both fill the 8 columns of
  // kToAosRoom exactly.
  if (minutes >= kHoursShownAlone * 60) return "in " + std::to_string(minutes / 60) + " h";
  return "in " + std::to_string(minutes / 60) + ":" + twoDigits(int(minutes % 60));
}

bool beginsWithTyped(std::string_view name, std::string_view catalogueNumber, std::string_view typed) {
  // beginsWith finds an empty start in every text, so without this the search would match the
  // first row.
  if (typed.empty()) return false;
  return beginsWith(name, typed, true) || beginsWith(catalogueNumber, typed, false);
}

std::string scheduleRowText(std::string_view name, const FoundPass& pass, UtcInstant now, bool oldSet) {
  Cells c;
  if (pass.aosFound) {
    setWhen(c, pass.aos.at);
    c.aosAzimuth = azimuthText(pass.aos.azimuthDeg);
  } else {
    c.aos = c.aosAzimuth = "-";
  }
  // A duration needs both ends. Half a second is added before the whole division, so 754,500 ms
  // counts as 755 s.
  c.duration = pass.aosFound && pass.losFound
                   ? durationText((durationMillis(pass) + kMillisPerSecond / 2) / kMillisPerSecond)
                   : "-";
  c.losAzimuth = pass.losFound ? azimuthText(pass.los.azimuthDeg) : "-";
  c.maxElevation = formatUsing("##.#", pass.culmination.elevationDeg);
  c.maxAzimuth = azimuthText(pass.culmination.azimuthDeg);
  c.toAos = timeToAosText(pass, now);
  const std::string_view mark = oldSet ? kOldSetMark : std::string_view();
  if (!isAlwaysUp(pass)) return rowOf(name, mark, c);
  // Up all the time: neither AOS nor LOS, its highest point in the span.
  c.duration = c.aosAzimuth = c.losAzimuth = "";
  // The highest point stays, and the last column reads "now".
  return rowOf(name, mark, c, "always up");
}

std::string scheduleEndRowText(std::string_view name, const OrbitEnd& end, bool oldSet) {
  Cells c;
  setWhen(c, end.at);
  const std::string when = fillRoom(c.date, kDateRoom) + " " + fillRoom(c.aos, kAosRoom);
  const std::string what = end.decayed ? "decayed about then" : "orbit model fails from then";
  const std::string_view mark = oldSet ? kOldSetMark : std::string_view();
  return fillRoom(fillRoom(name, kScheduleNameRoom) + fillRoom(mark, 1) + " " + when + "  " + what,
                  kScheduleRowWidth);
}

std::string catalogueTextOf(const NamedElementSet& set) {
  const std::string_view columns = columnsOf(set.line1, tle::kCatalogueNumber1);
  // Blank columns must not get past this test: the searches below would find nothing and substr
  // would throw.
  if (!catalogueNumberInColumns(columns)) return {};
  // As the line writes it ("00005", "A0001"), without the blanks around it.
  const std::size_t first = columns.find_first_not_of(' '), last = columns.find_last_not_of(' ');
  return std::string(columns.substr(first, last - first + 1));
}

std::string scheduleNameOf(const ScheduleSatellite& satellite) {
  const std::string_view name = nameOfLine(satellite.set.name);
  // A name of blanks alone counts as missing.
  if (name.find_first_not_of(' ') != std::string_view::npos) return std::string(name);
  if (!satellite.favourite.empty()) return satellite.favourite;
  return catalogueTextOf(satellite.set);
}

std::string pagePositionText(std::size_t first, std::size_t shown, std::size_t total, std::string_view one,
                             std::string_view many) {
  std::string passes = std::to_string(total) + " " + std::string(total == 1 ? one : many);
  if (shown >= total) return passes;
  // `first` counts from 0: 16 with 16 shown gives "17-32".
  return std::to_string(first + 1) + "-" + std::to_string(first + shown) + " of " + passes;
}

}  // namespace ky
