// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/transmitter_modes.h"

#include <gtest/gtest.h>

#include "support/transmitter_fixture.h"

namespace ky {
namespace {

// Four decisions are checked here: the voice mode for a database mode, the pair of modes a
// transmitter is worked with, the tone named in a description, and the satellite's beacon. The
// pair builds on the first decision and adds the uplink's side, where an inverting transponder
// matters. What cannot be decided comes out empty, as a text or as an optional, and not as a
// guess.
TEST(TransmitterModes, EachDatabaseModeGoesToTheNearestVoiceMode) {
  struct Case {
    const char* mode;
    bool invertingUplink;
    const char* voice;
  };
  // Case does not matter, as "lsb" shows. Only SSB depends on the flag: USB normally, LSB for an
  // inverting uplink. Modes with no voice counterpart, and an empty one, give empty text.
  const Case cases[] = {
      {"USB", false, "USB"}, {"lsb", false, "LSB"},   {"CW", false, "CW"},     {"FM", false, "FM"},
      {"AM", false, "AM"},   {"SSB", false, "USB"},   {"SSB", true, "LSB"},    {"BPSK", false, "USB"},
      {"QPSK", false, "USB"}, {"AFSK", false, "FM"},  {"GMSK", false, "FM"},   {"FSK", false, "FM"},
      {"APRS", false, "FM"},  {"SSTV", false, "FM"},  {"DSTAR", false, "FM"},  {"LoRa", false, ""},
      {"DVB-S2", false, ""},  {"", false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(voiceModeOf(c.mode, c.invertingUplink), c.voice) << c.mode;
}

TEST(TransmitterModes, TheModesOfAFewTransmitters) {
  // The pair is downlink first, then uplink.
  EXPECT_EQ(radioModesOf(fixtureTransmitter("Rs44LinearTransponderA")), (RadioModes{"USB", "LSB"}));
  EXPECT_EQ(radioModesOf(fixtureTransmitter("So50FmRepeaterK8mWq3Za")), (RadioModes{"FM", "FM"}));
  EXPECT_EQ(radioModesOf(fixtureTransmitter("IssAprsDigipeaterNw6Te")), (RadioModes{"FM", "FM"}));
  // The beacon has no uplink, so its second mode is empty.
  EXPECT_EQ(radioModesOf(fixtureTransmitter("Rs44CwBeaconTx4rQw9Lp2")), (RadioModes{"CW", ""}));
  EXPECT_EQ(radioModesOf(fixtureTransmitter("Qo100WbDvbS2BeaconHh4q")), (RadioModes{"", ""}));
  Transmitter ssb = fixtureTransmitter("Fo29LinearTransponderW");
  // With SSB on both sides the sideband has to be worked out: USB for the downlink, LSB for the
  // uplink because the transponder inverts.
  ssb.mode = ssb.uplinkMode = "SSB";
  EXPECT_EQ(radioModesOf(ssb), (RadioModes{"USB", "LSB"}));
}

// Where the database gives no uplink mode, an inverting transponder is
// worked on the other sideband than the one heard: sent on USB, a signal
// comes down on LSB.
TEST(TransmitterModes, AnInvertingTransponderWithoutAnUplinkModeSendsOnTheOtherSideband) {
  struct Case {
    const char* uuid;
    const char* mode;
    RadioModes modes;
  };
  // CW has no sideband to swap, so it stays CW on both sides even when inverting.
  const Case cases[] = {
      {"Rs44LinearTransponderA", "USB", {"USB", "LSB"}},
      {"Rs44LinearTransponderA", "LSB", {"LSB", "USB"}},
      {"Rs44LinearTransponderA", "SSB", {"USB", "LSB"}},
      {"Rs44LinearTransponderA", "CW", {"CW", "CW"}},
      {"Qo100NbTransponderSx7e", "USB", {"USB", "USB"}},  // not inverting
  };
  for (const Case& c : cases) {
    Transmitter t = fixtureTransmitter(c.uuid);
    t.mode = c.mode;
    // The fixture gives an uplink mode for the first transponder, which would be used as it
    // stands; it is cleared so that the mode must be derived.
    t.uplinkMode.clear();
    EXPECT_EQ(radioModesOf(t), c.modes) << c.uuid << " " << c.mode;
  }
}

TEST(TransmitterModes, AToneIsTakenOnlyWhereTheDescriptionNamesOne) {
  struct Case {
    const char* description;
    std::optional<double> toneHz;
  };
  // The unit may be missing after CTCSS or PL, and the space before Hz is optional. A number with
  // Hz is not enough: 1200 is refused, and 435.67 MHz must not be read as a tone.
  const Case cases[] = {
      {"Mode V/U FM - 67.0 Hz CTCSS", 67.0},
      {"FM voice 67Hz", 67.0},
      {"FM repeater, CTCSS 88.5", 88.5},
      {"PL 141.3 required", 141.3},
      {"Mode V/U FM - Voice", std::nullopt},
      {"AFSK 1200 baud", std::nullopt},
      {"Tone 1200 Hz", std::nullopt},   // no CTCSS tone
      {"Mode U 435.67 MHz", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ctcssToneIn(c.description), c.toneHz) << c.description;
}

TEST(TransmitterModes, TheBeaconIsTheMarkedOneElseTheNearestThatSaysSo) {
  const std::vector<Transmitter> all = transmitterFixture();
  const auto ofSatellite = [&](long number) {
    std::vector<Transmitter> list;
    for (const Transmitter& t : all)
      if (t.noradCatId == number) list.push_back(t);
    return list;
  };
  const Transmitter nb = fixtureTransmitter("Qo100NbTransponderSx7e");
  // The last argument is the transmitter in use, from which nearness is judged; it may be null.
  // The arrow needs a beacon to be found, as it is in each of these calls.
  EXPECT_EQ(beaconOf(ofSatellite(43700), {}, &nb)->uuid, "Qo100NbCwBeaconLf5mR8t");
  EXPECT_EQ(beaconOf(ofSatellite(44909), {}, nullptr)->uuid, "Rs44CwBeaconTx4rQw9Lp2");
  SatelliteMemory marked;
  marked.beaconUuid = "Qo100WbDvbS2BeaconHh4q";
  // The operator's mark wins over nearness: the same list and transmitter gave another beacon
  // above.
  EXPECT_EQ(beaconOf(ofSatellite(43700), marked, &nb)->uuid, "Qo100WbDvbS2BeaconHh4q");
  // A mark the database no longer lists falls back to the descriptions.
  marked.beaconUuid = "gone";
  EXPECT_EQ(beaconOf(ofSatellite(43700), marked, &nb)->uuid, "Qo100NbCwBeaconLf5mR8t");
  EXPECT_FALSE(beaconOf(ofSatellite(27607), {}, nullptr).has_value());
}

}  // namespace
}  // namespace ky
