// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/passband.h"

#include <gtest/gtest.h>

#include "support/transmitter_fixture.h"

namespace ky {
namespace {

// A place is the offset in Hz from the lower edge of the downlink. An inverting transponder takes
// it off the upper edge of the uplink: for RS-44 at 30000, 435610000 + 30000 goes with 145995000 -
// 30000 = 145965000. Otherwise it is added to both lower edges. A single frequency takes a
// negative place too, and an uplink of 0 means there is none.
TEST(Passband, TheUplinkFollowsThePlaceTheRightWayRound) {
  struct Case {
    const char* uuid;
    double placeHz, downlinkHz, uplinkHz;
    bool inverting;
  };
  const Case cases[] = {
      // RS-44: 435.610-435.670 down, 145.935-145.995 up, inverting.
      {"Rs44LinearTransponderA", 0, 435610000, 145995000, true},
      {"Rs44LinearTransponderA", 30000, 435640000, 145965000, true},
      {"Rs44LinearTransponderA", 60000, 435670000, 145935000, true},
      // AO-7 mode B: 432.125-432.175 up, 145.925-145.975 down, inverting.
      {"Ao7ModeBTransponderXyz", 10000, 145935000, 432165000, true},
      // AO-7 mode A and QO-100 are not inverting.
      {"Ao7ModeATransponderQq2", 25000, 29425000, 145875000, false},
      {"Qo100NbTransponderSx7e", 200000, 10489750000, 2400250000, false},
      // A single frequency moves both the same way.
      {"So50FmRepeaterK8mWq3Za", 0, 436795000, 145850000, false},
      {"So50FmRepeaterK8mWq3Za", -2000, 436793000, 145848000, false},
      // A beacon has no uplink.
      {"Rs44CwBeaconTx4rQw9Lp2", 0, 435605000, 0, false},
  };
  for (const Case& c : cases) {
    const SatelliteFrequencies f = frequenciesAtPlace(fixtureTransmitter(c.uuid), c.placeHz);
    // Exact comparison holds because these are whole numbers of Hz, which a double carries without
    // rounding.
    EXPECT_EQ(f.downlinkHz, c.downlinkHz) << c.uuid << " at " << c.placeHz;
    EXPECT_EQ(f.uplinkHz, c.uplinkHz) << c.uuid << " at " << c.placeHz;
    EXPECT_EQ(f.invertingUplink, c.inverting) << c.uuid;
  }
}

// What the downlink gains the uplink loses, so the sum stays at 581800000 Hz wherever the place
// is. The step of 7919 does not divide the width, so the loop tries uneven places, the last of
// them 95028.
TEST(Passband, AnInvertingTransponderKeepsTheSumOfItsFrequencies) {
  const Transmitter fo29 = fixtureTransmitter("Fo29LinearTransponderW");
  for (double place = 0; place <= 100000; place += 7919) {
    const SatelliteFrequencies f = frequenciesAtPlace(fo29, place);
    EXPECT_EQ(f.downlinkHz + f.uplinkHz, 435900000.0 + 145900000.0);
  }
}

TEST(Passband, TheStartIsTheCentreTheFirstTimeAndThePlaceRememberedAfter) {
  const Transmitter rs44 = fixtureTransmitter("Rs44LinearTransponderA");
  // Nothing is remembered yet, so the place is half the width of 60000 Hz.
  EXPECT_EQ(startingPlaceHz(rs44, std::nullopt), 30000);
  EXPECT_EQ(startingPlaceHz(rs44, 12345), 12345);
  // A place from a wider passband of an older database stays inside.
  EXPECT_EQ(startingPlaceHz(rs44, 90000), 60000);
  EXPECT_EQ(startingPlaceHz(rs44, -1), 0);
  // A single frequency has no width to hold a place, so the remembered 5000 comes back as 0.
  EXPECT_EQ(startingPlaceHz(fixtureTransmitter("So50FmRepeaterK8mWq3Za"), 5000), 0);
}

// Up to 50 kHz beyond either edge, a dial frequency still gives a place, held at the nearer edge
// and marked as outside. The limit itself counts: 435670000 + 50000 = 435720000 gives 60000, and 1
// Hz more gives nothing. The edges of the passband are inside.
TEST(Passband, ADialTurnIsAPlaceInsideAnEdgeJustOutsideAndNothingFurther) {
  const Transmitter rs44 = fixtureTransmitter("Rs44LinearTransponderA");
  struct Case {
    double downlinkHz;
    std::optional<double> placeHz;
    bool outside;
  };
  const Case cases[] = {
      {435625000, 15000, false},
      {435610000, 0, false},
      {435670000, 60000, false},
      {435605000, 0, true},       // the beacon, 5 kHz below
      {435720000, 60000, true},   // 50 kHz above
      {435720001, std::nullopt, false},
      {435559999, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::optional<PassbandPlace> place = placeOfDownlink(rs44, c.downlinkHz);
    // Both must agree on having a place before either is read below. Rows without one stop at the
    // continue, so their outside value is not compared.
    ASSERT_EQ(place.has_value(), c.placeHz.has_value()) << c.downlinkHz;
    if (!place) continue;
    EXPECT_EQ(place->placeHz, *c.placeHz) << c.downlinkHz;
    EXPECT_EQ(place->outside, c.outside) << c.downlinkHz;
  }
  // Even its own exact frequency gives no place, as there is no passband to tune across.
  EXPECT_FALSE(placeOfDownlink(fixtureTransmitter("So50FmRepeaterK8mWq3Za"), 436795000).has_value());
  // The window has the same bounds as the cases above: 435610000 - 50000 and 435670000 + 50000.
  const std::optional<FrequencyWindow> window = passbandWindow(rs44);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->lowHz, 435560000);
  EXPECT_EQ(window->highHz, 435720000);
}

}  // namespace
}  // namespace ky
