// SPDX-License-Identifier: GPL-3.0-or-later
// Settings at the edges of what the program takes (the poles, 300 GHz,
// limits the wrong way round) and beyond it (a meter span of 0, a station
// inside the Earth, frequencies at the edge of 32 bits): the main screen,
// tracking and the search run with them or with the defaults, or the
// element-set page says the orbit cannot be computed; no infinity or NaN is
// ever shown and nothing crashes.
#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "text/message_page.h"
#include "station_run.h"

namespace ky {
namespace {

// Latitude, longitude, height, down, up, lpt, rest el/az, el min/max, az
// min/max, rotator step, Doppler step, meter span, rotator on: at the edges of
// their ranges, and the limits the wrong way round.
const char* const kOddNumbers[] = {
    "90,-180,-500,%,300000,-300000,0,0,0,0,90,0,360,0,0,2,1",            // the pole, the lowest, 300 GHz
    "-90,360,100000,%,-300000,300000,0,90,360,0,90,0,360,90,100,200,5",  // the other ends
    "36,-28,10,%,435,145,0,45,180,90,0,360,0,2,10,10,1",                  // limits reversed
    "36,-28,10,%,0,0,0,0,0,0,0,0,0,0,0,2,1",                              // no frequencies, no limits
};

// The same, and values no station has (a meter span of 0, a latitude of 91,
// a station inside the Earth, frequencies at the edge of 32 bits, negative
// steps): those files are damaged, the defaults stand in for them.
const char* const kImpossibleNumbers[] = {
    "36,-28,10,%,435,145,0,0,0,0,90,0,360,2,10,0,1",            // meter span 0
    "91,-28,10,%,435,145,0,0,0,0,90,0,360,2,10,10,1",           // past the pole
    "1E+30,1E+30,1E+30,%,435,145,0,0,0,0,90,0,360,2,10,10,1",   // far out of range
    "36,-28,-7000000,%,435,145,0,0,0,0,90,0,360,2,10,10,1",     // inside the Earth
    "36,-28,10,%,3E+38,-3E+38,0,0,0,0,90,0,360,2,10,10,1",      // frequencies at the 32-bit edge
    "36,-28,10,%,435,145,0,400,-50,90,0,360,0,0,1E+38,1E+38,1", // limits out of range, steps huge
    "36,-28,10,%,435,145,0,0,0,0,90,0,360,-5,-10,-10,1",        // negative steps and span
};

constexpr int kOdd = int(std::size(kOddNumbers));

class OddSettings : public StationRun, public ::testing::WithParamInterface<int> {};

TEST_P(OddSettings, TrackingAndSearchShowOnlyFiniteNumbers) {
  const bool impossible = GetParam() >= kOdd;
  std::string line = impossible ? kImpossibleNumbers[GetParam() - kOdd] : kOddNumbers[GetParam()];
  line.replace(line.find('%'), 1, "\"KYSAT-1\",\"nasa.all\"");
  SCOPED_TRACE(line);
  folder.put("ky_pz1.dat", line + "\r\n");
  folder.put("nasa.all", kGoodElements);
  onLook = [&] { h.clock.advanceSeconds(20); };
  // (Enter past the message page of a damaged file), F5, a while of
  // tracking, F6 from tracking, Esc out of the search, F7; or, after the
  // element-set page, the sun from the F4 page and F7.
  if (impossible) h.host.pushText("\r");
  h.host.pushKey(extendedKey(scan::F5));
  h.host.pushKeyAfterPolls(extendedKey(scan::F6), 100);
  h.host.pushKeyAfterPolls(KeyCode(1, kEsc), 300);
  h.host.pushKeyAfterPolls(extendedKey(scan::F7), 0);
  h.host.pushKeyAfterPolls("x", 3);  // past the exit line of a damaged file kept
  const int status = run();
  EXPECT_EQ(badScreen, "") << "a screen showed an infinity or NaN";
  EXPECT_EQ(saw(kDatfileNotFound), impossible);
  if (saw(kKeplerDataNotFound)) {
    EXPECT_TRUE(sawThen(kKeplerDataNotFound, "F4 page"));
  } else {
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(sawThen("main screen", "other"));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OddSettings, ::testing::Range(0, kOdd + int(std::size(kImpossibleNumbers))));

}  // namespace
}  // namespace ky
