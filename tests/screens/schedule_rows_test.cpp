// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/schedule_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/unix_seconds.h"

namespace ky {
namespace {

const UtcInstant kAt = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 23, 58, 59}));

PassPoint point(std::int64_t millisAfter, float azimuthDeg, float elevationDeg) {
  return {plusMillis(kAt, millisAfter), azimuthDeg, elevationDeg};
}

TEST(ScheduleRows, EachKindOfPassInItsColumns) {
  FoundPass pass;
  pass.aos = point(400, 312.4f, 0);
  pass.culmination = point(330'000, 359.6f, 73.26f);  // the next day's minute
  pass.los = point(625'900, 105.5f, 0);
  FoundPass rising = pass;
  rising.losFound = false;
  FoundPass setting = pass;
  setting.aosFound = false;
  FoundPass alwaysUp = pass;
  alwaysUp.aosFound = alwaysUp.losFound = false;
  alwaysUp.culmination.elevationDeg = 35.04f;
  const struct {
    const char* what;
    FoundPass pass;
    bool inProgress;
    std::string row;
  } cases[] = {
      // The AOS second as it begins (23:58:59.4), the duration rounded, the
      // azimuths whole degrees from 0 to 359.
      {"pass", pass, false,
       "ISS (ZARYA)       06-21 23:58:59  0:10:26  73.3     0    312    106     "},
      {"in progress", pass, true,
       "ISS (ZARYA)       06-21 23:58:59  0:10:26  73.3     0    312    106  now"},
      {"no LOS found", rising, false,
       "ISS (ZARYA)       06-21 23:58:59        -  73.3     0    312      -     "},
      {"no AOS found", setting, true,
       "ISS (ZARYA)             -               -  73.3     0      -    106  now"},
      {"never sets", alwaysUp, true,
       "ISS (ZARYA)       always up                35.0     0                now"},
  };
  for (const auto& c : cases) {
    const std::string row = scheduleRowText("ISS (ZARYA)", c.pass, c.inProgress);
    EXPECT_EQ(row, c.row) << c.what;
    EXPECT_EQ(row.size(), kScheduleRowWidth) << c.what;
  }
  EXPECT_EQ(scheduleHeaderText(), "Satellite         Date  AOS UTC  Duration MaxEL MaxAZ AOS AZ LOS AZ     ");
}

TEST(ScheduleRows, TheEndOfAnOrbitUnderTheAosColumns) {
  const std::string decayed = scheduleEndRowText("KYSAT-DECAY", OrbitEnd{plusMillis(kAt, 400), "why", true});
  EXPECT_EQ(decayed, "KYSAT-DECAY       06-21 23:58:59  decayed about then" + std::string(20, ' '));
  EXPECT_EQ(decayed.size(), kScheduleRowWidth);
  EXPECT_EQ(scheduleEndRowText("KYSAT-FAR", OrbitEnd{kAt, "why", false}).substr(34),
            "orbit model fails from then" + std::string(11, ' '));
}

TEST(ScheduleRows, NamesAreCutToTheirColumn) {
  const FoundPass pass;
  EXPECT_EQ(scheduleRowText("AN EXCEEDINGLY LONG NAME", pass, false).substr(0, 19), "AN EXCEEDINGLY L\xC2\xBB ");
  EXPECT_EQ(scheduleRowText("\xC3\x84O-1", pass, false).substr(0, 19), "\xC3\x84O-1              ");
}

TEST(ScheduleRows, ShownNameAndPagePosition) {
  NamedElementSet set;
  set.line1 = "1 25544U 98067A   26172.50000000  .00016717  00000-0  10270-3 0  9993";
  const struct {
    std::string nameLine, favourite, shown;
  } names[] = {
      {"0 ISS (ZARYA)", "", "ISS (ZARYA)"}, {"AO-7", "7530", "AO-7"}, {"", "25544", "25544"}, {"", "", "25544"}};
  for (const auto& n : names) {
    set.name = n.nameLine;
    EXPECT_EQ(scheduleNameOf({set, n.favourite}), n.shown) << n.nameLine;
  }
  EXPECT_EQ(pagePositionText(0, 12, 12), "12 passes");
  EXPECT_EQ(pagePositionText(0, 1, 1), "1 pass");
  EXPECT_EQ(pagePositionText(16, 16, 85), "17-32 of 85 passes");
  EXPECT_EQ(pagePositionText(80, 5, 85), "81-85 of 85 passes");
}

}  // namespace
}  // namespace ky
