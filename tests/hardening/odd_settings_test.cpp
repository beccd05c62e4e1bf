// SPDX-License-Identifier: GPL-3.0-or-later
// Settings that read as numbers but make little sense (a meter span of 0, a
// station inside the Earth, limits the wrong way round, frequencies at the
// edge of 32 bits): the main screen, tracking and the search run with them,
// or the element-set page says the orbit cannot be computed; no infinity or
// NaN is ever shown and nothing crashes.
#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "text/message_page.h"
#include "station_run.h"

namespace ky {
namespace {

// Latitude, longitude, height, down, up, lpt, rest el/az, el min/max, az
// min/max, rotator step, Doppler step, meter span, rotator on.
const char* const kOddNumbers[] = {
    "36,-28,10,%,435,145,0,0,0,0,90,0,360,2,10,0,1",                      // meter span 0
    "91,-28,10,%,435,145,0,0,0,0,90,0,360,2,10,10,1",                     // past the pole
    "1E+30,1E+30,1E+30,%,435,145,0,0,0,0,90,0,360,2,10,10,1",             // far out of range
    "36,-28,-7000000,%,435,145,0,0,0,0,90,0,360,2,10,10,1",               // inside the Earth
    "36,-28,10,%,3E+38,-3E+38,0,0,0,0,90,0,360,2,10,10,1",                // frequencies at the 32-bit edge
    "36,-28,10,%,435,145,0,400,-50,90,0,360,0,0,1E+38,1E+38,1",           // limits reversed, steps huge or 0
    "36,-28,10,%,435,145,0,0,0,0,90,0,360,-5,-10,-10,1",                  // negative steps and span
};

class OddSettings : public StationRun, public ::testing::WithParamInterface<int> {};

TEST_P(OddSettings, TrackingAndSearchShowOnlyFiniteNumbers) {
  std::string line = kOddNumbers[GetParam()];
  line.replace(line.find('%'), 1, "\"KYSAT-1\",\"nasa.all\"");
  SCOPED_TRACE(line);
  folder.put("ky_pz1.dat", line + "\r\n");
  folder.put("nasa.all", kGoodElements);
  onLook = [&] { h.clock.advanceSeconds(20); };
  // F5, a while of tracking, F6 from tracking, Esc out of the search, F7;
  // or, after the element-set page, the sun from the F4 page and F7.
  h.host.pushKey(extendedKey(scan::F5));
  h.host.pushKeyAfterPolls(extendedKey(scan::F6), 100);
  h.host.pushKeyAfterPolls(KeyCode(1, kEsc), 300);
  h.host.pushKeyAfterPolls(extendedKey(scan::F7), 0);
  const int status = run();
  EXPECT_EQ(badScreen, "") << "a screen showed an infinity or NaN";
  if (saw(kKeplerDataNotFound)) {
    EXPECT_TRUE(sawThen(kKeplerDataNotFound, "F4 page"));
  } else {
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(sawThen("main screen", "other"));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OddSettings, ::testing::Range(0, int(std::size(kOddNumbers))));

}  // namespace
}  // namespace ky
