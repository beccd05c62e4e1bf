// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking with the orbit model the settings choose: SGP4's figures at the
// clock's second and the rotator on them; the model's name on the screen;
// what SGP4 refuses or finds decayed said on the status row with no figure,
// pointer or output left as if it were true.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "calendar/unix_seconds.h"
#include "format/format_using.h"
#include "platform/headless.h"
#include "sgp4/element_lines.h"
#include "sgp4/sgp4_look_angles.h"
#include "state/program.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"
#include "text/main_panels.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"
#include "shell/page_parts.h"

namespace ky {
namespace {

const std::string kModelSets = std::string(KY_TEST_DATA) + "/ephemeris/model_sets.tle";

struct Tracker {
  Headless h;
  Program program{h.platform()};

  Tracker(const std::string& orbitModel, const std::string& satellite = "KYSAT-1", const std::string& file = "") {
    program.settings = trackingStation(satellite);
    program.settings.orbitModel = orbitModel;
    program.settings.rotatorEnabled = 1;
    if (!file.empty()) program.settings.elementFileName = file;
    program.satellite = loadSatellite(program.settings);
    EXPECT_TRUE(program.satellite.has_value());
    drawPanels(h.screen);
    drawTrackingScreen(trackingParts(program));
  }
  std::string textAt(int row, int column, std::size_t length) const { return ky::textAt(h.screen, row, column, length); }
  std::string statusRow() const { return textAt(29, 3, 75); }
  // The engine itself, at the instant of a clock reading.
  LookAngles engineAt(const ClockReading& r) const {
    const sgp4::InitResult init = sgp4::initialise(
        sgp4::readElementLines(program.satellite->line1, program.satellite->line2).elements);
    const StationSettings& s = program.settings;
    return sgp4::lookAnglesAt(init.satellite, sgp4::stationOnWgs84(s.latitudeDeg, s.longitudeDeg, s.heightM),
                              instantOfUnixSeconds(unixSecondsOf(r)))
        .angles;
  }
};

TEST(TrackingModel, WithSgp4TheFiguresAndTheRotatorAreTheEnginesAtTheSecond) {
  Tracker t("SGP4");
  const ClockReading r{2026, 6, 21, 10, 10, 0};
  t.h.clock.set(r);
  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  const LookAngles a = t.engineAt(r);
  EXPECT_EQ(t.textAt(25, 21, 6), formatUsing("####.#", a.azimuthDeg));
  EXPECT_EQ(t.textAt(25, 28, 6), formatUsing("####.#", a.elevationDeg));
  EXPECT_EQ(t.textAt(25, 35, 7), formatUsing("#######", a.rangeKm));
  // SGP4's Doppler figure takes the exact speed of light.
  const StationSettings& s = t.program.settings;
  const float dopplerKHz = float(-(s.downlinkMHz + s.uplinkMHz) * a.rangeRateKmS / 299.792458);
  EXPECT_EQ(t.textAt(9, 7, 6), formatUsing("###.##", dopplerKHz));
  EXPECT_EQ(t.textAt(9, 69, 6), formatUsing("######", a.heightKm));
  EXPECT_EQ(t.textAt(5, 69, 5), " 15.7");  // the set's mean motion
  EXPECT_EQ(t.program.doppler.currentDopplerKHz, dopplerKHz);
  // 150.7 degrees by SGP4 where the classic model has 161.4: the rotator
  // takes SGP4's.
  EXPECT_NEAR(a.azimuthDeg, 150.68, 0.01);
  EXPECT_NEAR(t.program.rotator.azimuthCommandDeg, a.azimuthDeg, t.program.settings.rotatorStepDeg);
  EXPECT_EQ(t.textAt(kModelLabelRow, kModelLabelColumn, 14), "Model: SGP4   ");
  EXPECT_EQ(t.statusRow(), kTrackingBanner);
}

TEST(TrackingModel, TheScreenNamesTheModelInUse) {
  const struct {
    const char* setting;
    const char* satellite;
    const char* label;
  } cases[] = {{"", "KYSAT-1", "Model: classic"}, {"SGP4", "KYSAT-1", "Model: SGP4   "},
               {"SGP4", "SUN", "Model: classic"}};  // the sun keeps its own
  for (const auto& c : cases) {
    Tracker t(c.setting, c.satellite);
    t.h.clock.set({2026, 6, 21, 10, 10, 0});
    ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
    EXPECT_EQ(t.textAt(kModelLabelRow, kModelLabelColumn, 14), c.label) << c.setting << ' ' << c.satellite;
    EXPECT_EQ(t.h.screen.cellAt(kModelLabelRow, kModelLabelColumn).colour, 8);
  }
}

// A set SGP4 will not read: said at once, no figure, no output, and Esc
// still leaves.
TEST(TrackingModel, ASetSgp4RefusesIsSaidAndNothingIsSent) {
  Tracker t("SGP4", "KYSAT-BADSUM", kModelSets);
  t.h.clock.set({2026, 6, 21, 10, 10, 0});
  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  EXPECT_EQ(trimmedRow(t.h.screen, 29),
            "    SGP4: line 1 checksum is 0, its columns add up to 7   esc out");
  for (const auto& [column, width] : {std::pair{21, 6}, {28, 6}, {35, 7}, {47, 4}})
    EXPECT_EQ(t.textAt(25, column, std::size_t(width)), std::string(std::size_t(width), ' ')) << column;
  EXPECT_EQ(t.textAt(4, 71, 6), std::string(6, ' '));
  EXPECT_EQ(t.h.port.events().size(), 0u);
  ASSERT_FALSE(t.h.host.idles().empty());
  EXPECT_EQ(t.h.host.idles().back(), kIdlePassWait);  // waits as a pass without port output
  t.h.host.pushKey(KeyCode(1, kEsc));
  EXPECT_EQ(runTrackingPass(trackingParts(t.program)), Screen::Main);
}

// A set that decays a day after its epoch: figures while SGP4 gives them,
// then the orbit's end and the reason in place of the banner with the figures and the pointer
// taken off and nothing more sent, and the banner and the figures back for
// a time it gives them again.
TEST(TrackingModel, ADecayedOrbitTakesTheFiguresOffUntilTheyHoldAgain) {
  Tracker t("SGP4", "KYSAT-DECAY", kModelSets);
  t.h.clock.set({2026, 6, 21, 0, 0, 0});
  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  const std::string azimuth = t.textAt(25, 21, 6);
  EXPECT_NE(azimuth, std::string(6, ' '));
  EXPECT_EQ(t.statusRow(), kTrackingBanner);
  const std::size_t sent = t.h.port.events().size();
  EXPECT_GT(sent, 0u);

  t.h.clock.set({2026, 6, 23, 0, 0, 0});
  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  // When the orbit ended first, as the next-pass search says it; the
  // reason cut to the row.
  EXPECT_EQ(trimmedRow(t.h.screen, 29),
            "    Decayed about 2026-06-21 02:15 UTC: SGP4: the mean eccentricit\xAF   esc out");
  for (const auto& [row, column, width] : {std::tuple{25, 21, 6}, {25, 28, 6}, {25, 35, 7}, {25, 47, 4}, {4, 71, 6},
                                           {5, 69, 5}, {6, 71, 6}, {7, 69, 6}, {8, 69, 6}, {9, 69, 6}, {9, 7, 6},
                                           {21, 23, 13}})
    EXPECT_EQ(t.textAt(row, column, std::size_t(width)), std::string(std::size_t(width), ' ')) << row;
  EXPECT_EQ(t.h.port.events().size(), sent);
  EXPECT_EQ(t.textAt(12, 4, 13), "Down  435 MHz");  // the settings stay

  t.h.clock.set({2026, 6, 21, 0, 0, 1});
  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  EXPECT_EQ(t.statusRow(), kTrackingBanner);
  EXPECT_NE(t.textAt(25, 21, 6), std::string(6, ' '));
  EXPECT_GT(t.h.port.events().size(), sent);
}

}  // namespace
}  // namespace ky
