// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/transmitter_dial.h"

#include <gtest/gtest.h>

#include <cmath>

#include "radio/doppler.h"
#include "support/transmitter_fixture.h"

namespace ky {
namespace {

// Radio setup and dial following are checked here against transmitters from the shared fixture.
// The helper tuned keeps the fixture entries of one catalogue number, puts the chosen transmitter
// and tone into a SatelliteMemory and lets tuningFor combine them, while typed supplies the
// station's own frequencies. The first test passes one RadioTuning through setup after setup, so
// each call must also replace what the last one left. The other two hand a DialReport to
// followTunedDial and read the result from the tuning, while the typed frequencies must come out
// unchanged.
TransmitterTuning tuned(long number, const char* uuid, std::optional<double> toneHz = std::nullopt) {
  std::vector<Transmitter> list;
  for (const Transmitter& t : transmitterFixture())
    if (t.noradCatId == number) list.push_back(t);
  SatelliteMemory memory;
  memory.transmitterUuid = uuid;
  memory.ctcssHz = toneHz;
  return tuningFor(number, list, memory);
}

// 435.3 MHz lies outside the transponder's downlink, which the tests below place at 435.610 to
// 435.670 MHz. A result built on the typed frequency instead of the transmitter's would therefore
// show.
StationSettings typed() {
  StationSettings s;
  s.downlinkMHz = 435.3;
  s.uplinkMHz = 145.9;
  s.dopplerStepHz = 10;
  return s;
}

TEST(TransmitterDial, TheCommandCarriesTheModesTheToneAndTheWindowsAtTheDial) {
  RadioTuning command;
  const double rangeRateKmS = 3;  // receding: the downlink heard lower
  setRadioSetup(command, typed(), tuned(44909, "Rs44LinearTransponderA", 67.0), rangeRateKmS);
  EXPECT_EQ(command.receiveMode, "USB");
  EXPECT_EQ(command.transmitMode, "LSB");
  EXPECT_EQ(command.ctcssToneHz, 0) << "no tone on SSB";
  const double ratio = rangeRateKmS / kLightSpeedKmS;
  // The window reaches 50 kHz past each end of the passband: 435610000 - 50000 and 435670000 +
  // 50000. At 3 km/s the ratio is about 0.00001, which lowers both ends by some 4.4 kHz.
  EXPECT_NEAR(command.receiveWindow.lowHz, 435560000 * (1 - ratio), 1);
  EXPECT_NEAR(command.receiveWindow.highHz, 435720000 * (1 - ratio), 1);
  // The uplink shifts the other way, up by about 1.5 kHz, so that a receding satellite still hears
  // the intended frequency.
  EXPECT_NEAR(command.transmitWindow.lowHz, 145885000 * (1 + ratio), 1);
  EXPECT_NEAR(command.transmitWindow.highHz, 146045000 * (1 + ratio), 1);

  // A window moved by less than a kHz is left as it was.
  const DialWindow before = command.receiveWindow;
  // The extra 0.0001 km/s shifts the downlink by only about 0.15 Hz.
  setRadioSetup(command, typed(), tuned(44909, "Rs44LinearTransponderA"), rangeRateKmS + 0.0001);
  EXPECT_EQ(command.receiveWindow, before);

  // The command still holds the transponder's windows here, so the setup has to empty the receive
  // window and not merely skip it.
  setRadioSetup(command, typed(), tuned(27607, "So50FmRepeaterK8mWq3Za", 67.0), rangeRateKmS);
  EXPECT_EQ(command.receiveMode, "FM");
  EXPECT_EQ(command.transmitMode, "FM");
  EXPECT_EQ(command.ctcssToneHz, 67.0);
  EXPECT_TRUE(command.receiveWindow.isEmpty()) << "a single frequency has the link's own rule";

  // None chosen: the radio's modes as found; a tone set is sent all the same.
  setRadioSetup(command, typed(), tuned(27607, "", 67.0), rangeRateKmS);
  EXPECT_EQ(command.receiveMode, "");
  EXPECT_EQ(command.ctcssToneHz, 67.0);
}

TEST(TransmitterDial, ATurnInThePassbandMovesThePlaceAndKeepsTheSumOfTheFrequencies) {
  TransmitterTuning tuning = tuned(44909, "Rs44LinearTransponderA");
  StationSettings settings = typed();
  RadioState radio;
  const double rangeRateKmS = -4.2;
  // The radio gets its regular command first, so the turns below start from a radio already being
  // steered.
  updateRadioCommand(radio, workingSettings(settings, tuning), rangeRateKmS);
  const double ratio = rangeRateKmS / kLightSpeedKmS;
  for (const double heardHz : {435620000.0, 435655500.0, 435669990.0, 435611000.0}) {
    DialReport dial;
    // The dial shows the frequency with Doppler: approaching at 4.2 km/s, 435620000 Hz reads
    // 435626103. Rounding to a whole Hz is why the checks allow 1 Hz.
    dial.dialHz = std::round(heardHz * (1 - ratio));
    // The report is numbered one past the tunings already followed, read afresh for every turn.
    dial.tuning = radio.command.tuningsFollowed + 1;
    ASSERT_TRUE(followTunedDial(radio, settings, tuning, dial, rangeRateKmS)) << heardHz;
    const SatelliteFrequencies f = frequenciesInUse(tuning, settings);
    EXPECT_NEAR(f.downlinkHz, heardHz, 1) << heardHz;
    // The transponder inverts: a downlink of 435620000 Hz pairs with an uplink of 145985000, and
    // the sum stays at 581605000.
    EXPECT_NEAR(f.downlinkHz + f.uplinkHz, 435670000.0 + 145935000.0, 1) << heardHz;
    EXPECT_EQ(radio.command.receiveHz, dial.dialHz);
  }
  // Past the edge the uplink stays at the edge's.
  DialReport past;
  // This is 30 kHz above the upper edge. Without the stop at the edge the uplink would come out at
  // 145905000 Hz.
  past.dialHz = std::round(435700000 * (1 - ratio));
  past.tuning = radio.command.tuningsFollowed + 1;
  ASSERT_TRUE(followTunedDial(radio, settings, tuning, past, rangeRateKmS));
  EXPECT_TRUE(tuning.outside);
  EXPECT_EQ(frequenciesInUse(tuning, settings).uplinkHz, 145935000);
  EXPECT_EQ(settings.downlinkMHz, 435.3);
  EXPECT_EQ(settings.uplinkMHz, 145.9);
}

TEST(TransmitterDial, ATurnIsTakenBackThroughTheConverterAndTheCalibration) {
  TransmitterTuning tuning = tuned(43700, "Qo100NbTransponderSx7e");
  StationSettings settings = typed();
  settings.receiveConverterMHz = 9750;
  settings.radioCalibrationHz = -300;  // the radio reads 300 Hz high
  RadioState radio;
  DialReport dial;
  // With the converter's 9750 MHz added this is 10489.7 MHz. The odd 300 Hz in the expected place
  // comes from the calibration, and a range rate of 0 keeps Doppler out of the sum.
  dial.dialHz = 739700000;
  dial.tuning = 1;
  ASSERT_TRUE(followTunedDial(radio, settings, tuning, dial, 0));
  EXPECT_NEAR(tuning.placeHz, 150300, 1);
  EXPECT_EQ(settings.receiveConverterMHz, 9750);
  EXPECT_EQ(settings.downlinkMHz, 435.3);
}

}  // namespace
}  // namespace ky
