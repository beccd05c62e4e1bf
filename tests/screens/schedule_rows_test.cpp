// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/schedule_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/unix_seconds.h"
#include "tools/json_text.h"

namespace ky {
namespace {

// Pins the text of a pass schedule by comparing its rows, header, time to AOS and page position
// with literal strings, and checks which typed text finds a satellite. The current time is handed
// in as an argument, so no result depends on the clock. Column positions are part of what is
// checked: the name and the old-set mark fill the first 18 columns, and the AOS date and time the
// next 14. A change of column width therefore has to reach the expected rows, the header and the
// substr offsets together.
const UtcInstant kAt = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 23, 58, 59}));

PassPoint point(std::int64_t millisAfter, float azimuthDeg, float elevationDeg) {
  return {plusMillis(kAt, millisAfter), azimuthDeg, elevationDeg};
}

TEST(ScheduleRows, EachKindOfPassInItsColumns) {
  FoundPass pass;
  pass.aos = point(400, 312.4f, 0);
  // An azimuth of 359.6 rounds to 360, which has to wrap to 0 in the MaxAZ column.
  pass.culmination = point(330'000, 359.6f, 73.26f);  // the next day's minute
  // LOS minus AOS is 625'900 - 400 = 625'500 ms, so the half second carries the duration from
  // 0:10:25 up to 0:10:26.
  pass.los = point(625'900, 105.5f, 0);
  FoundPass rising = pass;
  // A duration needs both ends, so losing either one puts a dash in the duration column as well as
  // in that end's azimuth column.
  rising.losFound = false;
  FoundPass setting = pass;
  setting.aosFound = false;
  FoundPass alwaysUp = pass;
  // With neither end found, "always up" replaces the date and time, and the duration and both end
  // azimuths stay blank instead of showing dashes. The culmination columns are still filled.
  alwaysUp.aosFound = alwaysUp.losFound = false;
  alwaysUp.culmination.elevationDeg = 35.04f;
  const UtcInstant before = plusMillis(kAt, -3 * 60'000);  // AOS 3 min 0.4 s on: "in 0:04"
  const UtcInstant during = plusMillis(kAt, 60'000);
  const struct {
    const char* what;
    FoundPass pass;
    UtcInstant now;
    bool oldSet;
    std::string row;
  } cases[] = {
      // The AOS second as it begins (23:58:59.4), the duration rounded, the
      // azimuths whole degrees from 0 to 359.
      {"pass", pass, before, false,
       "ISS (ZARYA)       06-21 23:58:59  0:10:26  73.3     0    312    106  in 0:04"},
      {"in progress", pass, during, false,
       "ISS (ZARYA)       06-21 23:58:59  0:10:26  73.3     0    312    106      now"},
      {"an old set", pass, before, true,
       "ISS (ZARYA)     * 06-21 23:58:59  0:10:26  73.3     0    312    106  in 0:04"},
      {"no LOS found", rising, before, false,
       "ISS (ZARYA)       06-21 23:58:59        -  73.3     0    312      -  in 0:04"},
      {"no AOS found", setting, during, false,
       "ISS (ZARYA)             -               -  73.3     0      -    106      now"},
      {"never sets", alwaysUp, during, false,
       "ISS (ZARYA)       always up                35.0     0                    now"},
      {"over", pass, plusMillis(kAt, 700'000), false,
       "ISS (ZARYA)       06-21 23:58:59  0:10:26  73.3     0    312    106         "},
  };
  for (const auto& c : cases) {
    const std::string row = scheduleRowText("ISS (ZARYA)", c.pass, c.now, c.oldSet);
    EXPECT_EQ(row, c.row) << c.what;
    // size() counts bytes, which equals the column count here because the name is plain ASCII.
    EXPECT_EQ(row.size(), kScheduleRowWidth) << c.what;
  }
  EXPECT_EQ(scheduleHeaderText(), "Satellite         Date  AOS UTC  Duration MaxEL MaxAZ AOS AZ LOS AZ   AOS in");
}

// The page shows an AOS to the second as ky_pz-predict prints it: the same
// instant gives the same date and time on both, a half second rounded up,
// into the next minute, day and year.
TEST(ScheduleRows, TheAosReadsAsTheCommandLinePrintsIt) {
  const long long second = unixSecondsOf({2026, 6, 21, 8, 48, 48});
  const long long lastOfTheYear = unixSecondsOf({2026, 12, 31, 23, 59, 59});
  const struct {
    long long unixSeconds;
    int millis;
    const char* shown;  // mm-dd hh:mm:ss
  } cases[] = {
      {second, 0, "06-21 08:48:48"},
      {second, 499, "06-21 08:48:48"},
      {second, 500, "06-21 08:48:49"},
      {second, 999, "06-21 08:48:49"},
      {second + 11, 600, "06-21 08:49:00"},
      {lastOfTheYear, 500, "01-01 00:00:00"},
  };
  for (const auto& c : cases) {
    FoundPass pass;
    pass.aos = {plusMillis(instantOfUnixSeconds(c.unixSeconds), c.millis), 100, 0};
    pass.culmination = {plusMillis(pass.aos.at, 300'000), 150, 40};
    pass.los = {plusMillis(pass.aos.at, 600'000), 200, 0};
    const std::string row = scheduleRowText("SAT", pass, instantOfUnixSeconds(c.unixSeconds - 3600));
    const std::string printed = utcSecondText(pass.aos.at);  // YYYY-MM-DDThh:mm:ssZ
    SCOPED_TRACE(printed);
    EXPECT_EQ(row.substr(18, 14), c.shown);
    // The literal above fixes the rounding itself; this line ties the row to utcSecondText, so
    // neither can change its rounding alone.
    EXPECT_EQ(row.substr(18, 14), printed.substr(5, 5) + " " + printed.substr(11, 8));
  }
}

// The minutes to AOS rounded up: the last minute before AOS reads "in 0:01",
// never "in 0:00"; from AOS to LOS "now", after LOS nothing.
TEST(ScheduleRows, TimeToAosInHoursAndMinutes) {
  FoundPass pass;
  pass.aos = point(0, 0, 0);
  pass.los = point(600'000, 0, 0);
  const struct {
    // Subtracted from the AOS instant to get "now": -599'999 is one millisecond before LOS and
    // still reads "now", while -600'000 is LOS itself and gives empty text.
    long long millisToAos;  // negative: after AOS
    const char* text;
  } cases[] = {
      {1, "in 0:01"},
      {59'000, "in 0:01"},
      {60'000, "in 0:01"},
      {60'001, "in 0:02"},
      {83 * 60'000, "in 1:23"},
      {(99 * 60 + 59) * 60'000LL, "in 99:59"},
      {100 * 3'600'000LL, "in 100 h"},
      {0, "now"},
      {-599'999, "now"},
      {-600'000, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(timeToAosText(pass, plusMillis(kAt, -c.millisToAos)), c.text) << c.millisToAos;
}

TEST(ScheduleRows, TheSearchMatchesTheStartOfTheNameInAnyCaseOrOfTheNumber) {
  // Empty input matches nothing, although an empty string is a prefix of every name, and input
  // longer than the name fails too.
  const struct {
    const char* typed;
    bool matches;
  } cases[] = {{"ISS", true},   {"iss", true},    {"Iss (z", true}, {"ZARYA", false},
               {"255", true},   {"25544", true},  {"5544", false},  {"", false},
               {"ISS (ZARYA) 2", false}};
  for (const auto& c : cases) EXPECT_EQ(beginsWithTyped("ISS (ZARYA)", "25544", c.typed), c.matches) << c.typed;
}

TEST(ScheduleRows, TheEndOfAnOrbitUnderTheAosColumns) {
  // The flag selects the wording: true gives "decayed about then", false "orbit model fails from
  // then". The text "why" does not appear in the row.
  const std::string decayed = scheduleEndRowText("KYSAT-DECAY", OrbitEnd{plusMillis(kAt, 400), "why", true});
  const std::string text = "KYSAT-DECAY       06-21 23:58:59  decayed about then";
  EXPECT_EQ(decayed, text + std::string(kScheduleRowWidth - text.size(), ' '));
  EXPECT_EQ(scheduleEndRowText("KYSAT-OLD", OrbitEnd{kAt, "why", true}, true).substr(0, 18), "KYSAT-OLD       * ");
  EXPECT_EQ(scheduleEndRowText("KYSAT-FAR", OrbitEnd{kAt, "why", false}).substr(34, 27), "orbit model fails from then");
}

TEST(ScheduleRows, NamesAreCutToTheirColumn) {
  const FoundPass pass;
  // The name column is 16 characters wide, not 16 bytes: 15 characters are kept and the two-byte
  // mark takes the last place. With the two columns after it that makes 18 columns but 19 bytes,
  // hence the 19 in substr.
  EXPECT_EQ(scheduleRowText("AN EXCEEDINGLY LONG NAME", pass, kAt).substr(0, 19), "AN EXCEEDINGLY \xC2\xBB  ");
  EXPECT_EQ(scheduleRowText("\xC3\x84O-1", pass, kAt).substr(0, 19), "\xC3\x84O-1              ");
}

TEST(ScheduleRows, ShownNameAndPagePosition) {
  NamedElementSet set;
  set.line1 = "1 25544U 98067A   26172.50000000  .00016717  00000-0  10270-3 0  9993";
  const struct {
    // The name line comes first, without its leading "0 ", then the favourite, then the catalogue
    // number read from line1.
    std::string nameLine, favourite, shown;
  } names[] = {
      {"0 ISS (ZARYA)", "", "ISS (ZARYA)"}, {"AO-7", "7530", "AO-7"}, {"", "25544", "25544"}, {"", "", "25544"}};
  for (const auto& n : names) {
    set.name = n.nameLine;
    EXPECT_EQ(scheduleNameOf({set, n.favourite}), n.shown) << n.nameLine;
  }
  EXPECT_EQ(pagePositionText(0, 12, 12), "12 passes");
  EXPECT_EQ(pagePositionText(0, 1, 1), "1 pass");
  // The first argument is a zero-based index and the second the number of passes on the page: 16
  // and 16 give 17 to 32. When one page holds them all, only the total is shown.
  EXPECT_EQ(pagePositionText(16, 16, 85), "17-32 of 85 passes");
  EXPECT_EQ(pagePositionText(80, 5, 85), "81-85 of 85 passes");
}

}  // namespace
}  // namespace ky
