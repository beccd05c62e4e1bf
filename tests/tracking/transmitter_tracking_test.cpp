// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking a satellite whose memory has a transmitter chosen: the frequencies
// worked on, the rows of the transmitter, the beacon key.
#include <gtest/gtest.h>

#include "hardware/radio_command.h"
#include "platform/headless.h"
#include "shell/page_parts.h"
#include "state/program.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"
#include "support/transmitter_fixture.h"
#include "support/working_folder.h"
#include "text/main_panels.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"
#include "tracking/transmitter_panel.h"

namespace ky {
namespace {

// RS-44 (the fixture satellite under its number) at the top of a pass over
// the tracking station, the transmitter data in the station folder.
struct TransmitterTracker {
  WorkingFolder folder;
  Headless h;
  Program program{h.platform()};

  explicit TransmitterTracker(bool withData = true) {
    folder.put("rs44.tle", renumberedFixtureSatellite("RS-44", 44909));
    if (withData) folder.put(kDefaultTransmittersFile, transmitterFixtureText());
    program.settings = trackingStation("RS-44");
    program.settings.elementFileName = "rs44.tle";
    program.settings.downlinkMHz = 435.3;
    program.settings.uplinkMHz = -145.9;
    program.satellite = loadSatellite(program.settings);
    EXPECT_TRUE(program.satellite.has_value());
    h.clock.set({2026, 6, 21, 10, 10, 0});
  }

  void start() {
    drawPanels(h.screen);
    drawTrackingScreen(trackingParts(program));
    tuneSatelliteInForce(trackingParts(program));
  }
  void pass() { EXPECT_FALSE(runTrackingPass(trackingParts(program)).has_value()); }
  std::string panelRow(int k) const {
    return textAt(h.screen, kTransmitterPanelRow + k, kTransmitterPanelColumn, kTransmitterPanelWidth);
  }
};

TEST(TransmitterTracking, TheChosenTransmitterIsTunedAtItsPlaceAndShown) {
  TransmitterTracker t;
  t.program.satellites[44909] = {"Rs44LinearTransponderA", 41250.0, std::nullopt, ""};
  t.start();
  t.pass();
  // Down 435.651250 and up 145.953750 in the satellite's frame, the uplink
  // inverting; the radio is given them with the Doppler shift of the moment.
  const RadioTuning& command = t.program.radio.command;
  EXPECT_NEAR(command.receiveHz, 435651250, 15000);
  EXPECT_NEAR(command.transmitHz, 145953750, 5000);
  EXPECT_NE(command.receiveHz, 435651250);
  EXPECT_EQ(t.panelRow(0), "Mode V/U linear tran\xaf USB/LSB +41.250 kHz");
  EXPECT_EQ(t.panelRow(1).substr(0, 11), "D435.65125>");
  EXPECT_EQ(t.panelRow(1).substr(20, 12), " U145.95375>");
  // The Doppler panel shows what is worked on; values 6 and 7 stay as typed.
  EXPECT_EQ(textAt(t.h.screen, 12, 8, 5), "  436");
  EXPECT_EQ(t.program.settings.downlinkMHz, 435.3);
  EXPECT_EQ(t.program.settings.uplinkMHz, -145.9);

  // "b": the beacon, its mode, and back to the place.
  EXPECT_FALSE(handleTrackingKey(trackingParts(t.program), "b", 0).has_value());
  t.pass();
  EXPECT_EQ(t.panelRow(0), "Mode V/U linear transponder CW/LSB beacon");
  EXPECT_EQ(t.panelRow(1).substr(0, 11), "D435.60500>");
  EXPECT_NEAR(t.program.radio.command.receiveHz, 435605000, 15000);
  EXPECT_FALSE(handleTrackingKey(trackingParts(t.program), "b", 0).has_value());
  t.pass();
  EXPECT_EQ(t.panelRow(1).substr(0, 11), "D435.65125>");
}

TEST(TransmitterTracking, WithoutATransmitterTheTypedFrequenciesAreTunedAndTheBeaconIsThere) {
  TransmitterTracker t;
  t.start();
  t.pass();
  EXPECT_NEAR(t.program.radio.command.receiveHz, 435300000, 15000);
  EXPECT_EQ(t.panelRow(0), "none: the F4 frequencies                 ");
  EXPECT_EQ(t.panelRow(1).substr(0, 11), "D435.30000>");
  EXPECT_FALSE(handleTrackingKey(trackingParts(t.program), "b", 0).has_value());
  t.pass();
  EXPECT_EQ(t.panelRow(0), "none: the F4 frequencies        CW beacon");
}

TEST(TransmitterTracking, NoTransmitterDataLeavesTheScreenAsItWas) {
  TransmitterTracker t(false);
  t.start();
  t.pass();
  EXPECT_EQ(t.panelRow(0), std::string(kTransmitterPanelWidth, ' '));
  EXPECT_EQ(t.panelRow(1), std::string(kTransmitterPanelWidth, ' '));
  EXPECT_FALSE(handleTrackingKey(trackingParts(t.program), "b", 0).has_value());
  t.pass();
  EXPECT_EQ(t.panelRow(0), std::string(kTransmitterPanelWidth, ' '));
}

// QO-100 (a geostationary set, tests/data/tracking/qo100.tle) from 50 N, 10 E,
// through a 9750 MHz LNB and a 1968 MHz upconverter: the radio's dials are
// the satellite's frequencies less the converters' offsets (the Doppler shift
// of a geostationary satellite is a few hertz at 10 GHz).
TEST(TransmitterTracking, QO100ThroughTheConvertersPutsTheDialsBelowTheAntennasFrequencies) {
  TransmitterTracker t;
  t.program.settings = qo100Station(t.program.settings);
  t.program.satellite = loadSatellite(t.program.settings);
  ASSERT_TRUE(t.program.satellite);
  t.program.satellites[43700] = {"Qo100NbTransponderSx7e", 125000.0, std::nullopt, ""};
  t.start();
  t.pass();
  EXPECT_NEAR(t.program.radio.command.receiveHz, 10489675000.0 - 9750e6, 20);
  EXPECT_NEAR(t.program.radio.command.transmitHz, 2400175000.0 - 1968e6, 20);
  EXPECT_EQ(t.program.radio.command.receiveMode, "USB");
  EXPECT_EQ(t.panelRow(1), "D10489.6750>739.6750 U2400.1750>432.1750 ");
}

}  // namespace
}  // namespace ky
