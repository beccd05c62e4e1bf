// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/transmitter_tuning.h"

#include <gtest/gtest.h>

#include "support/transmitter_fixture.h"

namespace ky {
namespace {

// A tuning is made from a satellite's transmitters and its memory, then changed by turns of either
// dial or by the beacon switch. After each step the tests read back the frequencies and modes in
// use, and what would be remembered. In a passband everything follows from one number, the place
// in hertz above the downlink's low edge; a single frequency carries an offset instead. With no
// transmitter chosen, the typed frequencies apply.
std::vector<Transmitter> ofSatellite(long number) {
  std::vector<Transmitter> list;
  for (const Transmitter& t : transmitterFixture())
    if (t.noradCatId == number) list.push_back(t);
  return list;
}

StationSettings typed() {
  StationSettings s;
  s.downlinkMHz = 435.3;
  // The minus sign marks an inverting uplink: used without a transmitter, this comes out as
  // 145.9e6 Hz with the inverting flag set.
  s.uplinkMHz = -145.9;
  return s;
}

TEST(TransmitterTuning, TheMemoryBringsBackTheTransmitterItsPlaceAndTone) {
  SatelliteMemory memory;
  memory.transmitterUuid = "Rs44LinearTransponderA";
  memory.passbandPlaceHz = 41250;
  memory.ctcssHz = 67.0;
  const TransmitterTuning tuning = tuningFor(44909, ofSatellite(44909), memory);
  ASSERT_TRUE(tuning.transmitter);
  EXPECT_EQ(tuning.placeHz, 41250);
  EXPECT_EQ(tuning.beacon->uuid, "Rs44CwBeaconTx4rQw9Lp2");
  EXPECT_EQ(tuning.ctcssHz, 67.0);
  // The place is added to the downlink's low edge and, as the transponder inverts, taken from the
  // uplink's high edge: 435610000 + 41250 = 435651250 and 145995000 - 41250 = 145953750.
  EXPECT_EQ(frequenciesInUse(tuning, typed()), (SatelliteFrequencies{435651250, 145953750, true}));
  EXPECT_EQ(modesInUse(tuning), (RadioModes{"USB", "LSB"}));
  // The last field is the operator's mark. The beacon found above was not marked, so it must not
  // be remembered as if it were.
  EXPECT_EQ(rememberedTuning(tuning, {}), (SatelliteMemory{"Rs44LinearTransponderA", 41250.0, 67.0, ""}));

  // A transmitter the database no longer lists is none: values 6 and 7.
  memory.transmitterUuid = "gone";
  const TransmitterTuning none = tuningFor(44909, ofSatellite(44909), memory);
  EXPECT_FALSE(none.transmitter);
  EXPECT_EQ(frequenciesInUse(none, typed()), (SatelliteFrequencies{435.3e6, 145.9e6, true}));
  EXPECT_EQ(modesInUse(none), RadioModes{});
}

TEST(TransmitterTuning, DialTurnsMoveThePlaceAndStopAtTheEdge) {
  SatelliteMemory memory;
  memory.transmitterUuid = "Rs44LinearTransponderA";
  TransmitterTuning tuning = tuningFor(44909, ofSatellite(44909), memory);
  EXPECT_EQ(tuning.placeHz, 30000);  // the centre the first time
  ASSERT_TRUE(dialTurnWindow(tuning));

  // 435621000 lies 11000 Hz above the low edge of 435610000.
  ASSERT_TRUE(followDownlinkTurn(tuning, 435621000));
  EXPECT_EQ(tuning.placeHz, 11000);
  EXPECT_FALSE(tuning.outside);

  // 20 kHz past the top: followed, the place at the edge, the uplink there.
  ASSERT_TRUE(followDownlinkTurn(tuning, 435690000));
  EXPECT_EQ(tuning.placeHz, 60000);
  EXPECT_TRUE(tuning.outside);
  EXPECT_EQ(frequenciesInUse(tuning, typed()), (SatelliteFrequencies{435690000, 145935000, true}));
  // The edge is remembered, not the 80000 Hz the dial really stood at, so the next start lies
  // within the passband.
  EXPECT_EQ(rememberedTuning(tuning, {}).passbandPlaceHz, 60000);

  // Further is no turn: nothing moves.
  EXPECT_FALSE(followDownlinkTurn(tuning, 435730000));
  EXPECT_EQ(frequenciesInUse(tuning, typed()).downlinkHz, 435690000);
  ASSERT_TRUE(followDownlinkTurn(tuning, 435650000));
  EXPECT_FALSE(tuning.outside);
  EXPECT_EQ(frequenciesInUse(tuning, typed()), (SatelliteFrequencies{435650000, 145955000, true}));
}

TEST(TransmitterTuning, TheBeaconAndBack) {
  SatelliteMemory memory;
  memory.transmitterUuid = "Rs44LinearTransponderA";
  memory.passbandPlaceHz = 20000;
  TransmitterTuning tuning = tuningFor(44909, ofSatellite(44909), memory);
  ASSERT_TRUE(toggleBeacon(tuning));
  // Only the downlink goes to the beacon. The uplink stays at the place, 145995000 - 20000 =
  // 145975000, and keeps its mode.
  EXPECT_EQ(frequenciesInUse(tuning, typed()), (SatelliteFrequencies{435605000, 145975000, true}));
  EXPECT_EQ(modesInUse(tuning), (RadioModes{"CW", "LSB"}));
  EXPECT_FALSE(dialTurnWindow(tuning));
  // Zero-beating the beacon moves neither the place nor values 6 and 7.
  ASSERT_TRUE(followDownlinkTurn(tuning, 435605300));
  EXPECT_EQ(frequenciesInUse(tuning, typed()).downlinkHz, 435605300);
  ASSERT_TRUE(toggleBeacon(tuning));
  // The 300 Hz from the beacon is dropped on the way back: 435610000 + 20000 = 435630000.
  EXPECT_EQ(frequenciesInUse(tuning, typed()), (SatelliteFrequencies{435630000, 145975000, true}));

  // Without a transmitter chosen the beacon is there all the same.
  TransmitterTuning none = tuningFor(44909, ofSatellite(44909), {});
  ASSERT_TRUE(toggleBeacon(none));
  EXPECT_EQ(frequenciesInUse(none, typed()).downlinkHz, 435605000);
  TransmitterTuning so50 = tuningFor(27607, ofSatellite(27607), {});
  // This satellite has no beacon to go to, so the switch reports false.
  EXPECT_FALSE(toggleBeacon(so50));
}

TEST(TransmitterTuning, ASingleFrequencyIsTunedAsTypedFrequenciesAreAndItsOffsetIsNotKept) {
  SatelliteMemory memory;
  memory.transmitterUuid = "So50FmRepeaterK8mWq3Za";
  memory.ctcssHz = 67.0;
  TransmitterTuning tuning = tuningFor(27607, ofSatellite(27607), memory);
  EXPECT_EQ(frequenciesInUse(tuning, typed()), (SatelliteFrequencies{436795000, 145850000, false}));
  EXPECT_EQ(modesInUse(tuning), (RadioModes{"FM", "FM"}));
  EXPECT_FALSE(dialTurnWindow(tuning));
  ASSERT_TRUE(followDownlinkTurn(tuning, 436797000));
  // The turn of 2 kHz is an offset that shifts both sides the same way, as nothing inverts here:
  // the uplink goes from 145850000 to 145852000.
  EXPECT_EQ(frequenciesInUse(tuning, typed()), (SatelliteFrequencies{436797000, 145852000, false}));
  // The offset is left out of the memory while the tone is kept.
  EXPECT_FALSE(rememberedTuning(tuning, {}).passbandPlaceHz);
  EXPECT_EQ(rememberedTuning(tuning, {}).ctcssHz, 67.0);
}

TEST(TransmitterTuning, ATurnOfTheTransmittingDialMovesThePlaceTheOtherWayOnAnInvertingTransponder) {
  SatelliteMemory memory;
  memory.transmitterUuid = "Rs44LinearTransponderA";
  TransmitterTuning rs44 = tuningFor(44909, ofSatellite(44909), memory);
  ASSERT_TRUE(followUplinkTurn(rs44, 145945000));  // 10 kHz above the low edge
  // The uplink is 50 kHz below its high edge of 145995000, so the place is 50000 and the downlink
  // 435610000 + 50000.
  EXPECT_EQ(frequenciesInUse(rs44, typed()), (SatelliteFrequencies{435660000, 145945000, true}));

  memory.transmitterUuid = "Qo100NbTransponderSx7e";
  TransmitterTuning qo100 = tuningFor(43700, ofSatellite(43700), memory);
  ASSERT_TRUE(followUplinkTurn(qo100, 2400100000));
  // Not inverting: both sides rise together, 8089500000 Hz apart. By that distance the 2400400000
  // tried next would come down at 10489900000, 100 kHz above the passband's top.
  EXPECT_EQ(frequenciesInUse(qo100, typed()), (SatelliteFrequencies{10489600000, 2400100000, false}));
  // Past the margin: no turn.
  EXPECT_FALSE(followUplinkTurn(qo100, 2400400000));

  memory.transmitterUuid = "So50FmRepeaterK8mWq3Za";
  TransmitterTuning so50 = tuningFor(27607, ofSatellite(27607), memory);
  ASSERT_TRUE(followUplinkTurn(so50, 145851000));
  EXPECT_EQ(frequenciesInUse(so50, typed()), (SatelliteFrequencies{436796000, 145851000, false}));
  TransmitterTuning none = tuningFor(44909, ofSatellite(44909), {});
  // With no transmitter there is nothing to tie the uplink to a downlink, so the turn is refused.
  EXPECT_FALSE(followUplinkTurn(none, 145945000));
}

}  // namespace
}  // namespace ky
