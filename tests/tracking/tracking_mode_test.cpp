// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/tracking_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "calendar/unix_seconds.h"
#include "hardware/pass_pace.h"
#include "orbit/instant_look_angles.h"
#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "platform/clock_text.h"
#include "platform/frame_changes.h"
#include "platform/headless.h"
#include "radio/doppler.h"
#include "station/frequency_plan.h"
#include "support/screen_text.h"
#include "support/station_model.h"
#include "format/format_using.h"
#include "text/main_panels.h"
#include "state/program.h"
#include "tracking/polar_plot.h"
#include "tracking/tracking_pass.h"
#include "support/tracking_station.h"
#include "shell/page_parts.h"

namespace ky {
namespace {

using Event = RecordingPort::Event;
// The control writes the tests look for go to kBase + 2; StationPort further down passes just that
// address on to the station model.
constexpr std::uint16_t kBase = 0x378;
constexpr int kCentreColumn = 323, kCentreRow = 183;  // plot centre pixel

StationSettings trackingSettings(const std::string& satelliteName) { return trackingStation(satelliteName); }

// A station on the tracking screen, the clock at the fixture's epoch.
struct Tracker {
  // Must stay declared before program, which is built from h.platform() and so needs the screen,
  // host, clock and port to exist first.
  Headless h;
  Program program{h.platform()};

  // Settings come first because loadSatellite reads them, and both screens are drawn before any
  // pass, so a test can start with a pass at once. The check is an EXPECT because a fatal ASSERT
  // returns from the function and cannot be used in a constructor.
  explicit Tracker(const std::string& satelliteName = "KYSAT-1") {
    program.settings = trackingSettings(satelliteName);
    program.satellite = loadSatellite(program.settings);
    EXPECT_TRUE(program.satellite.has_value());
    h.clock.set({2026, 6, 21, 10, 0, 0});
    drawPanels(h.screen);
    drawTrackingScreen(trackingParts(program));
  }

  // The tracking screen's Doppler figure of a position: both links' shift,
  // from the 32-bit frequencies and the 32-bit speed of light 299.792 km/ms.
  float dopplerKHzOf(const LookAngles& a) const {
    // MHz times km/s over km/ms gives kHz: with 145 and 435 MHz, a satellite approaching at 5 km/s
    // (rate -5) gives 580 * 5 / 299.792, about +9.67 kHz. The frequencies are narrowed to float
    // first and added in double, because the tests compare this result with the program's for
    // exact equality.
    const float down = float(program.settings.downlinkMHz), up = float(program.settings.uplinkMHz);
    return float(-(double(down) + up) * a.rangeRateKmS / double(299.792f));
  }
  LookAngles engineAt(const ClockReading& r) const {
    // Builds the model afresh from the loaded elements instead of asking the program's own
    // ephemeris, so the expected values do not come from the state under test.
    return computeLookAngles(computeOrbitModel(stationPosition(program.settings), program.satellite->elements), dayNumberOf(r), 0);
  }
  std::string textAt(int row, int column, std::size_t length) const { return ky::textAt(h.screen, row, column, length); }
  // Takes plot coordinates, as plotPoint returns them, and not screen pixels; the framebuffer's
  // own mapping does the conversion.
  std::uint8_t plotPixel(float x, float y) const {
    return h.screen.pixelAt(h.screen.toColumn(x), h.screen.toRow(y));
  }
  // Leaves out the other recorded events and keeps the order, so an index counts port writes
  // alone: with ten writes to an output, w[10] is the first write of the second one.
  std::vector<Event> writes() const {
    std::vector<Event> w;
    for (const Event& e : h.port.events())
      if (e.kind == Event::Write) w.push_back(e);
    return w;
  }
};

// The first whole minute of the day after 10:00 at which the fixture
// satellite stands above `minElevationDeg`.
ClockReading firstMinuteAbove(const Tracker& t, float minElevationDeg) {
  // Counts minutes of the day from 600 to 1439, so 605 becomes 10:05. The comparison is strict. If
  // nothing is found the test is marked failed and a default reading is returned, since
  // ADD_FAILURE does not stop the caller.
  for (int minute = 10 * 60; minute < 24 * 60; ++minute) {
    const ClockReading r{2026, 6, 21, minute / 60, minute % 60, 0};
    if (t.engineAt(r).elevationDeg > minElevationDeg) return r;
  }
  ADD_FAILURE() << "no pass of the fixture satellite that day";
  return {};
}

TEST(TrackingMode, EntryShowsTheBannerAndTheEmptyPlot) {
  Tracker t;
  EXPECT_EQ(t.textAt(29, 3, kTrackingBanner.size()), kTrackingBanner);
  EXPECT_EQ(t.textAt(24, 23, 5), "AZ   ");
  // 50 pixels right and 50 up lies on the azimuth 45 diagonal, inside the disc; white there also
  // shows that no pointer is drawn before the first pass.
  EXPECT_EQ(int(t.h.screen.pixelAt(kCentreColumn + 50, kCentreRow - 50)), 15);  // white disc
}

TEST(TrackingMode, NumbersAreTheEnginesValuesAtTheClocksSecond) {
  // The same checks run on both sides of the horizon, as the status text depends on the sign of
  // the elevation.
  for (const bool abovePass : {false, true}) {
    Tracker t;
    // Both readings leave the milliseconds at zero, so the displayed second and the exact moment
    // are the same instant here; the next test separates them.
    const ClockReading r = abovePass ? firstMinuteAbove(t, 5) : ClockReading{2026, 6, 21, 10, 0, 7};
    t.h.clock.set(r);
    // An empty result means the pass ended without a key asking for another screen.
    ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
    const LookAngles a = t.engineAt(r);
    SCOPED_TRACE(abovePass ? "above the horizon" : "at 10:00:07");

    EXPECT_EQ(t.textAt(3, 53, 8), timeText(r));
    EXPECT_EQ(t.textAt(3, 26, 10), "2026-06-21");
    EXPECT_EQ(t.textAt(9, 7, 6), formatUsing("###.##", t.dopplerKHzOf(a)));
    EXPECT_EQ(t.program.doppler.currentDopplerKHz, t.dopplerKHzOf(a));  // for the test pages' discharge
    EXPECT_EQ(t.textAt(11, 8, 5), "  145");
    EXPECT_EQ(t.textAt(12, 8, 5), "  435");
    EXPECT_EQ(t.textAt(25, 21, 6), formatUsing("####.#", a.azimuthDeg));
    EXPECT_EQ(t.textAt(25, 28, 6), formatUsing("####.#", a.elevationDeg));
    EXPECT_EQ(t.textAt(25, 35, 7), formatUsing("#######", a.rangeKm));
    EXPECT_EQ(t.textAt(25, 47, 4), formatUsing("##.#", a.rangeRateKmS));
    EXPECT_EQ(t.textAt(4, 71, 6), formatUsing("######", a.orbitNumber));
    EXPECT_EQ(t.textAt(5, 69, 5), " 15.7");  // 15.72 revolutions a day in the fixture
    EXPECT_EQ(t.textAt(6, 71, 6), formatUsing("######", a.meanAnomaly256));
    EXPECT_EQ(t.textAt(7, 69, 6), formatUsing("####.#", a.subLatitudeDeg));
    EXPECT_EQ(t.textAt(8, 69, 6), formatUsing("####.#", a.subLongitudeDeg));
    EXPECT_EQ(t.textAt(9, 69, 6), formatUsing("######", a.heightKm));
    EXPECT_EQ(t.textAt(21, 23, 13), a.elevationDeg > 0 ? "Above horizon" : "Below horizon");
    // Guards the fixture: if the chosen times no longer fell on their own sides of the horizon,
    // one of the two status texts would go untested.
    EXPECT_EQ(a.elevationDeg > 0, abovePass);
    EXPECT_EQ(t.h.screen.cellAt(25, 21).colour, 8);
    EXPECT_EQ(t.program.clockNow->wholeDay, dayNumberOf(r).wholeDay);
    EXPECT_EQ(t.program.clockNow->dayFraction, dayNumberOf(r).dayFraction);
  }
}

// The screen shows the clock's second; the rotator and the radio act on the
// position of the moment itself, milliseconds included, by the model in use.
TEST(TrackingMode, TheEquipmentTakesThePositionOfTheMillisecond) {
  for (const std::string model : {"", "SGP4"}) {
    SCOPED_TRACE(model.empty() ? "classic" : model);
    Tracker t;
    t.program.settings.orbitModel = model;
    // The constructor loaded the satellite before the orbit model was changed, so it has to be
    // loaded again from the new settings.
    t.program.satellite = loadSatellite(t.program.settings);
    ASSERT_TRUE(t.program.satellite.has_value());
    ClockReading r = firstMinuteAbove(t, 10);
    // Firmly inside a second, so that the position of the moment and that of the displayed second
    // differ measurably.
    r.millisecond = 600;
    t.h.clock.set(r);
    // Both steps are set to zero because the commands are compared below for exact equality with
    // the computed position.
    t.program.settings.rotatorStepDeg = 0;
    t.program.settings.dopplerStepHz = 0;
    ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
    const StationSettings& s = t.program.settings;
    const Ephemeris& ephemeris = t.program.satellite->ephemeris;
    // unixSecondsOf counts whole seconds and so drops the 600 ms, while instantOf on the next line
    // keeps them; the two results are what the screen and the equipment are expected to use.
    const LookAngles second = ephemeris.at(instantOfUnixSeconds(unixSecondsOf(r))).angles;
    const LookAngles moment = ephemeris.at(instantOf(r)).angles;
    // Without this difference the checks below could not tell which of the two positions was used,
    // so the test stops here if they coincide.
    ASSERT_NE(moment.azimuthDeg, second.azimuthDeg);
    EXPECT_EQ(t.textAt(25, 21, 6), formatUsing("####.#", second.azimuthDeg));
    EXPECT_EQ(t.program.rotator.azimuthCommandDeg, moment.azimuthDeg);
    EXPECT_EQ(t.program.rotator.elevationCommandDeg, moment.elevationDeg);
    EXPECT_EQ(t.program.radio.command.receiveHz,
              linkDoppler(frequencyPlanOf(s), moment.rangeRateKmS).receiveDialHz);
    // The same guard for the radio: the dial for the displayed second must be a different figure,
    // or the equality above would prove nothing.
    EXPECT_NE(t.program.radio.command.receiveHz,
              linkDoppler(frequencyPlanOf(s), second.rangeRateKmS).receiveDialHz);
  }
}

TEST(TrackingMode, TheSunAndGreatHeightsShowDashes) {
  Tracker sun("SUN");
  ASSERT_FALSE(runTrackingPass(trackingParts(sun.program)).has_value());
  EXPECT_EQ(sun.textAt(4, 71, 6), " ---- ");
  EXPECT_EQ(sun.textAt(9, 69, 6), " ---- ");  // the sun is far above 999999 km

  Tracker t;
  LookAngles a;
  // The largest height that fits the six positions of the field; one kilometre more needs seven
  // digits and turns into dashes.
  a.heightKm = 999999;
  showTrackingPass(trackingParts(t.program), a);
  EXPECT_EQ(t.textAt(9, 69, 6), "999999");
  a.heightKm = 1000000;
  showTrackingPass(trackingParts(t.program), a);
  EXPECT_EQ(t.textAt(9, 69, 6), " ---- ");
  // The orbit number is still shown, so the dashes for the height come from its size and not from
  // the treatment the sun gets.
  EXPECT_NE(t.textAt(4, 71, 6), " ---- ");
}

// A frequency too wide for its five positions is cut there with a mark and
// leaves its unit alone; the next narrower value covers it whole.
TEST(TrackingMode, WideFrequenciesStayInTheirFields) {
  Tracker t;
  LookAngles a;
  // With the overflow mark the text would be %2401234; the field keeps its first four characters
  // and ends in the cut mark \xAF, five positions in all. The negative uplink is cut the same way,
  // its sign taking one of the places.
  t.program.settings.downlinkMHz = 2401234.5f;
  t.program.settings.uplinkMHz = -1234567;
  showTrackingPass(trackingParts(t.program), a);
  EXPECT_EQ(t.textAt(12, 4, 13), "Down%240\xAF MHz");
  EXPECT_EQ(t.textAt(11, 4, 13), "Up  %-12\xAF MHz");
  // Shown as 146, rounded to whole MHz; its leading blanks must also wipe the cut mark left by the
  // wider value.
  t.program.settings.downlinkMHz = 145.5f;
  showTrackingPass(trackingParts(t.program), a);
  EXPECT_EQ(t.textAt(12, 4, 13), "Down  146 MHz");
}

// Colours of the pixels on the diagonal from the centre towards azimuth 45,
// up to `lengthPx` pixels out (the tip ring left aside).
std::vector<int> diagonalColours(const Tracker& t, int lengthPx) {
  std::vector<int> colours;
  // Starts 4 pixels out to keep clear of the centre. A length of 60 therefore gives k = 4 to 59,
  // which is the 56 pixels other tests count.
  for (int k = 4; k < lengthPx; ++k)
    colours.push_back(t.h.screen.pixelAt(kCentreColumn + k, kCentreRow - k));
  return colours;
}

int countOf(const std::vector<int>& colours, int colour) {
  int n = 0;
  for (int c : colours) n += c == colour;
  return n;
}

TEST(TrackingMode, PointerIsSolidRedAboveAndDottedBlueAtOrBelowTheHorizon) {
  struct Case {
    float elevationDeg;
    // 0.01 and 0 pin the boundary: exactly on the horizon counts as below.
    bool above;
  } cases[] = {{20, true}, {0.01f, true}, {0, false}, {-20, false}};
  for (const Case& c : cases) {
    Tracker t;
    LookAngles a;
    a.azimuthDeg = 45;
    a.elevationDeg = c.elevationDeg;
    // Hands the angles straight to the display, past the clock and the orbit model, so positions
    // the fixture satellite may not reach can be tested.
    showTrackingPass(trackingParts(t.program), a);
    const std::vector<int> line = diagonalColours(t, 60);
    SCOPED_TRACE(c.elevationDeg);
    if (c.above) {
      EXPECT_EQ(countOf(line, 4), int(line.size()));
      EXPECT_EQ(t.textAt(21, 23, 13), "Above horizon");
    } else {
      EXPECT_EQ(countOf(line, 4), 0);
      // Of 56 pixels a quarter is 14; the tolerance of 2 allows for where the dot pattern happens
      // to begin along the line.
      EXPECT_NEAR(countOf(line, 1), int(line.size()) / 4, 2);  // one pixel on, three off
      // Blue dots and white disc must account for the whole line, so no other colour may show in
      // the gaps.
      EXPECT_EQ(countOf(line, 1) + countOf(line, 15), int(line.size()));
      EXPECT_EQ(t.textAt(21, 23, 13), "Below horizon");
    }
  }
}

TEST(TrackingMode, PointerIsErasedOnlyWhenARoundedAngleMoves) {
  Tracker t;
  LookAngles a;
  a.azimuthDeg = 45;
  a.elevationDeg = 20;
  showTrackingPass(trackingParts(t.program), a);
  // The same rounded angles: the old pointer is not erased, so it stays
  // solid even under a pointer drawn dotted at the same place.
  a.elevationDeg = 20.004f;
  showTrackingPass(trackingParts(t.program), a);
  EXPECT_EQ(countOf(diagonalColours(t, 60), 4), 56);
  // A move of 0.01 degree: erased, repaired and drawn again.
  a.elevationDeg = -20.01f;
  // The elevation has also gone below the horizon, so the new pointer is dotted blue and any red
  // left on the diagonal could only be the old pointer.
  showTrackingPass(trackingParts(t.program), a);
  const std::vector<int> line = diagonalColours(t, 60);
  EXPECT_EQ(countOf(line, 4), 0);
  EXPECT_GT(countOf(line, 1), 10);
}

TEST(TrackingMode, TrackPointsAreKeptAtTheWholeDegreeOfAzimuth) {
  Tracker t;
  LookAngles a;
  a.elevationDeg = 30;
  // The entry is the azimuth rounded down: 44.99 goes to 44 and 359.5 to 359. 360 has its own
  // entry and is not wrapped to 0, so the arrays need 361 places.
  for (const float azimuthDeg : {0.0f, 44.99f, 359.5f, 360.0f}) {
    a.azimuthDeg = azimuthDeg;
    showTrackingPass(trackingParts(t.program), a);
    const std::size_t i = std::size_t(std::floor(azimuthDeg));
    const PlotPoint p = plotPoint(azimuthDeg, 30);
    EXPECT_EQ(t.program.trackPoints.x[i], p.x) << azimuthDeg;
    EXPECT_EQ(t.program.trackPoints.y[i], p.y) << azimuthDeg;
  }
  // Degree 1 was not visited and still holds zero, which shows that neighbouring entries are not
  // filled in.
  EXPECT_EQ(t.program.trackPoints.x[1], 0);

  // An azimuth outside 0..360 has no entry: nothing is written anywhere.
  const TrackPoints before = t.program.trackPoints;
  // Rounded down these give -1 and 361, the first indices beyond either end of the arrays.
  for (const float azimuthDeg : {-0.5f, 361.0f}) {
    a.azimuthDeg = azimuthDeg;
    showTrackingPass(trackingParts(t.program), a);
  }
  EXPECT_EQ(t.program.trackPoints.x, before.x);
  EXPECT_EQ(t.program.trackPoints.y, before.y);
}

TEST(TrackingMode, RememberedTrackMarksTheCentreAndTheVisitedThirdDegrees) {
  for (const KeyCode& key : {KeyCode("R"), extendedKey(scan::Insert)}) {
    Tracker t;
    LookAngles a;
    a.elevationDeg = 40;
    // The three azimuths fall on entries 30, 33 and 31. 30 and 33 are multiples of three and get a
    // mark; 31 is recorded but must not be marked.
    for (const float azimuthDeg : {30.5f, 33.7f, 31.2f}) {
      a.azimuthDeg = azimuthDeg;
      showTrackingPass(trackingParts(t.program), a);
    }
    // Has to be a copy: the reference named after, taken below, refers to the live framebuffer.
    const std::vector<std::uint8_t> before = t.h.screen.pixels();
    ASSERT_FALSE(handleTrackingKey(trackingParts(t.program), key, 0).has_value());
    const std::vector<std::uint8_t>& after = t.h.screen.pixels();

    std::vector<std::size_t> expected;
    for (const float azimuthDeg : {0.0f, 30.5f, 33.7f}) {
      // Azimuth 0 stands here for the third degrees that were not visited: their entries are still
      // 0,0, so their marks fall together on the centre of the plot.
      const PlotPoint p = azimuthDeg == 0 ? PlotPoint{0, 0} : plotPoint(azimuthDeg, 40);
      expected.push_back(std::size_t(t.h.screen.toRow(p.y)) * 640 +
                         std::size_t(t.h.screen.toColumn(p.x)));
    }
    // Looks from the screen's side: a pixel that changed must be colour 7 and one of the expected
    // places, so stray drawing anywhere on the screen fails.
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (after[i] == before[i]) continue;
      EXPECT_EQ(int(after[i]), 7) << "pixel " << i;
      EXPECT_NE(std::find(expected.begin(), expected.end(), i), expected.end()) << "pixel " << i;
    }
    // Looks from the other side, that each expected mark is there; the loop above would pass even
    // if nothing had been drawn.
    for (std::size_t i : expected) EXPECT_EQ(int(after[i]), 7) << "pixel " << i;
    const PlotPoint unvisitedThird = plotPoint(31.2f, 40);  // degree 31 is not a third degree
    EXPECT_NE(int(t.plotPixel(unvisitedThird.x, unvisitedThird.y)), 7);
  }
}

TEST(TrackingMode, RedrawLeavesTheEmptyPlotAndThePointerReturnsNextPass) {
  Tracker reference;
  // Taken after the constructor has drawn the screen and before any pass, so it holds the plot
  // without a pointer.
  const std::vector<std::uint8_t> emptyPlot = reference.h.screen.pixels();
  for (const KeyCode& key : {KeyCode("S"), extendedKey(scan::Delete)}) {
    Tracker t;
    LookAngles a;
    a.azimuthDeg = 45;
    a.elevationDeg = 20;
    showTrackingPass(trackingParts(t.program), a);
    ASSERT_FALSE(handleTrackingKey(trackingParts(t.program), key, 0).has_value());
    // Compares just the square reaching 121 pixels from the centre, because the pass has also
    // changed text elsewhere on the screen.
    for (int row = kCentreRow - 121; row <= kCentreRow + 121; ++row)
      for (int column = kCentreColumn - 121; column <= kCentreColumn + 121; ++column)
        ASSERT_EQ(t.h.screen.pixelAt(column, row), emptyPlot[std::size_t(row * 640 + column)])
            << column << "," << row;
    // The angles are the same as before the key, yet the pointer must come back; a redraw must not
    // leave it out as unmoved.
    showTrackingPass(trackingParts(t.program), a);
    EXPECT_EQ(countOf(diagonalColours(t, 60), 4), 56);
  }
}

TEST(TrackingMode, EveryPassSendsOneOutputWhateverRotatorEnabledSays) {
  for (const std::int16_t enabled : std::initializer_list<std::int16_t>{0, 1, 5}) {
    Tracker t;
    t.program.settings.rotatorEnabled = enabled;
    ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
    ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
    // Two passes of ten writes each, the same count for a setting of 0, 1 or 5.
    EXPECT_EQ(t.writes().size(), 20u) << enabled;
    // With the recording port in use the passes never wait through the host's idle.
    EXPECT_TRUE(t.h.host.idles().empty());
  }
}

TEST(TrackingMode, EnterDischargesAtOnceAndCentresTheNeedle) {
  Tracker t;
  t.h.host.pushKey(KeyCode(1, kEnter));
  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  const std::vector<Event> w = t.writes();
  // A single pass, yet twenty writes: its usual ten, then ten more for the discharge, which begin
  // at index 10.
  ASSERT_EQ(w.size(), 20u);
  EXPECT_EQ(w[10].address, kBase + 2);
  EXPECT_EQ(w[10].value, 4);
  // Enter takes the present shift as the new reference, so what the meter shows next is measured
  // from here.
  EXPECT_EQ(t.program.doppler.dopplerRefKHz, t.dopplerKHzOf(t.engineAt(t.h.clock.now())));

  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  // The clock has not been moved since the key, so shift and reference are equal and the value
  // sits at mid-scale, which puts the needle at column 25 + 50 = 75.
  EXPECT_EQ(t.program.doppler.meterValue, 0.5f);
  for (int row = 49; row <= 64; ++row)  // the needle at x0 + 50
    EXPECT_EQ(int(t.h.screen.pixelAt(25 + 50, row)), 12) << row;
}

TEST(TrackingMode, ZeroKeyDischargesAndCorrectsTheWholeShift) {
  Tracker t;
  // Starts from a reference other than zero to show that the key clears it, where Enter would have
  // replaced it with the present shift.
  t.program.doppler.dopplerRefKHz = 3;
  t.h.host.pushKey("0");
  ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
  const std::vector<Event> w = t.writes();
  ASSERT_EQ(w.size(), 20u);
  EXPECT_EQ(w[10].value, 4);
  EXPECT_EQ(t.program.doppler.dopplerRefKHz, 0);
  EXPECT_EQ(t.program.doppler.correctionKHz, 0);
}

TEST(TrackingMode, KeysLeaveOrAreIgnored) {
  // For a key that does not leave, next is not compared.
  struct Case {
    KeyCode key;
    bool leaves;
    Screen next;
  } cases[] = {
      {KeyCode(1, kEsc), true, Screen::Main},
      {extendedKey(scan::F6), true, Screen::PassSearch},
      {"@", true, Screen::PassSearch},
      {extendedKey(scan::F5), false, Screen::Main},
      {"x", true, Screen::TrackingTransmitterPage},
      {"q", false, Screen::Main},
      {extendedKey('0'), false, Screen::Main},  // not the one-character "0"
  };
  for (const Case& c : cases) {
    Tracker t;
    t.program.doppler.dopplerRefKHz = 3;
    const std::optional<Screen> next = handleTrackingKey(trackingParts(t.program), c.key, 1);
    EXPECT_EQ(next.has_value(), c.leaves);
    if (c.leaves) {
      EXPECT_EQ(*next, c.next);
    }
    // The key handler alone sends nothing to the port for these keys, and the check after it shows
    // that they leave the Doppler reference as it was.
    EXPECT_TRUE(t.h.port.events().empty());
    EXPECT_EQ(t.program.doppler.dopplerRefKHz, 3);
  }
}

TEST(TrackingMode, EscReturnsToTheMainScreenWithNothingSentOnTheWayOut) {
  Tracker t;
  int polls = 0;
  t.h.host.onPoll = [&] { ++polls; };
  t.h.host.pushKeyAfterPolls(KeyCode(1, kEsc), 3);
  EXPECT_EQ(runTracking(trackingParts(t.program)), Screen::Main);
  ASSERT_GE(polls, 1);
  const std::vector<Event>& events = t.h.port.events();
  // Twenty events for each poll, ten of them writes, so there is one key poll to a pass. An extra
  // output sent on leaving would break this product.
  EXPECT_EQ(events.size(), std::size_t(polls) * 20);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, Event::Pause);
  EXPECT_EQ(t.writes().back().value, 8);
}

TEST(TrackingMode, DateHeaderChangesAtMidnight) {
  Tracker t;
  t.h.clock.set({2026, 12, 31, 23, 59, 58});
  std::vector<std::string> headers, times;
  // Runs at each key poll, when the pass has already drawn its texts: it records them first and
  // then moves the clock on, so successive entries are 23:59:58, 23:59:59 and 00:00:00.
  t.h.host.onPoll = [&] {
    headers.push_back(t.textAt(3, 26, 10));
    times.push_back(t.textAt(3, 53, 8));
    t.h.clock.advanceSeconds(1);
  };
  t.h.host.pushKeyAfterPolls(KeyCode(1, kEsc), 3);
  EXPECT_EQ(runTracking(trackingParts(t.program)), Screen::Main);
  ASSERT_GE(headers.size(), 3u);
  EXPECT_EQ(headers[0], "2026-12-31");
  EXPECT_EQ(times[0], "23:59:58");
  EXPECT_EQ(headers[1], "2026-12-31");
  EXPECT_EQ(headers[2], "2027-01-01");
  EXPECT_EQ(times[2], "00:00:00");
}

TEST(TrackingMode, ZeroMeterSpanShowsNoNeedleAndKeepsTracking) {
  Tracker t;
  t.program.settings.meterSpanKHz = 0;
  for (int pass = 0; pass < 3; ++pass) {
    ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
    t.h.clock.advanceSeconds(1);
  }
  // Searches the whole meter area, columns 15 to 136, for the needle's colour instead of one
  // expected column.
  for (int row = 49; row <= 64; ++row)
    for (int column = 15; column <= 136; ++column)
      EXPECT_NE(int(t.h.screen.pixelAt(column, row)), 12) << column << "," << row;
  // Three passes of ten writes each: the zero span did not cost the rotator and the radio any
  // output.
  EXPECT_EQ(t.writes().size(), 30u);
}

// A port with no device behind it.
class SilentPort : public Port {
 public:
  void write(std::uint16_t, std::uint8_t) override {}
  // Counted to show that the pass does not pause through a port that reports itself inactive.
  void pause(std::chrono::microseconds) override { ++pauses; }
  bool isActive() const override { return false; }
  int pauses = 0;
};

// Without a port the loop is paced by what the screen and the equipment
// need: each pass waits once, a key ending the wait, at most until the
// clock's next second (hardware/pass_pace.h).
TEST(TrackingMode, WithoutAPortEachPassWaitsOnceForTheLoopsPace) {
  Tracker t;
  SilentPort silent;
  // The fixture's program is tied to the recording port, so a second one is built on the same
  // screen, host and clock with the silent port; it needs its own settings and satellite.
  Program program(Platform{t.h.screen, t.h.host, t.h.clock, silent});
  program.settings = t.program.settings;
  program.satellite = t.program.satellite;
  ASSERT_FALSE(runTrackingPass(trackingParts(program)).has_value());
  // Puts the second pass 300 ms into a second, so the wait is checked both at the start of a
  // second and within one.
  t.h.clock.advanceMillis(300);
  ASSERT_FALSE(runTrackingPass(trackingParts(program)).has_value());
  EXPECT_EQ(silent.pauses, 0);
  ASSERT_EQ(t.h.host.idles().size(), 2u);
  for (const std::chrono::microseconds wait : t.h.host.idles()) {
    EXPECT_GE(wait, kFastestPassWait);
    EXPECT_LE(wait, std::chrono::milliseconds(1005));
  }
}

// The station hardware seen live: the writes drive a model of it, and the
// host counts frames shown and event pumps made while a Doppler line is up.
// A frame is taken as due at every idle, the worst a slow window can do.
class WatchingHost : public HeadlessHost {
 public:
  // Keeps a reference, so the station model must be declared before the host and outlive it.
  explicit WatchingHost(const StationModel& station) : station_(station) {}
  KeyCode pollKey() override {
    notePump();
    return HeadlessHost::pollKey();
  }
  void idle(std::chrono::microseconds duration) override {
    notePump();
    present();
    HeadlessHost::idle(duration);
  }
  void present() override {
    // Adds the truth value as 0 or 1, and looks before the frame is passed on to the base class.
    framesInPulse += pulseUnderWay();
    HeadlessHost::present();
  }
  int framesInPulse = 0;
  int pumpsInPulse = 0;

 private:
  bool pulseUnderWay() const { return station_.upLine || station_.downLine; }
  void notePump() { pumpsInPulse += pulseUnderWay(); }
  const StationModel& station_;
};

class StationPort : public RecordingPort {
 public:
  StationPort(EventHost* host, StationModel& station) : RecordingPort(host), station_(station) {}
  // Records the write first and then updates the model, so the host sees the line state this write
  // has just produced when it is next called.
  void write(std::uint16_t address, std::uint8_t value) override {
    RecordingPort::write(address, value);
    if (address == kBase + 2) station_.writeControl(value);
  }

 private:
  StationModel& station_;
};

TEST(TrackingMode, NoFrameIsShownAndNoEventHandledWhileADopplerPulseIsUnderWay) {
  Tracker t;
  StationModel station;
  WatchingHost host(station);
  // Station, host, port and program are declared in this order because each refers to those before
  // it.
  StationPort port(&host, station);  // pauses through the host, as the window's port
  Program program(Platform{t.h.screen, host, t.h.clock, port});
  program.settings = t.program.settings;
  program.satellite = t.program.satellite;
  program.tracking = t.program.tracking;
  t.h.clock.set({2026, 6, 21, 10, 8, 0});  // overhead: the Doppler shift changes fast
  for (int pass = 0; pass < 1000; ++pass) {
    // Moves on at passes 0, 100, 200 and so on: the run of 1000 passes covers ten seconds of the
    // orbit, with many passes inside each second.
    if (pass % 100 == 0) t.h.clock.advanceSeconds(1);
    ASSERT_FALSE(runTrackingPass(trackingParts(program)).has_value());
  }
  // The two zeros checked below mean something only if pulses really were sent and, as the next
  // line asks, frames really were shown.
  EXPECT_GT(station.upPulses + station.downPulses, 900);
  EXPECT_GE(host.presentCount(), 1000);
  EXPECT_EQ(host.framesInPulse, 0);
  EXPECT_EQ(host.pumpsInPulse, 0);
}

// What the window does with a tracking run: each frame converts only what
// changed since the frame before, and after every frame the picture is the
// full conversion, pixel for pixel, at every scale. Frames as the window
// takes them: after a pass, some passes a new second, keys that redraw the
// plot or show the remembered track, a Doppler reset.
TEST(TrackingMode, FramesBuiltFromTheirChangesMatchFullConversionsThroughARun) {
  Tracker t;
  t.h.clock.set({2026, 6, 21, 10, 8, 0});
  constexpr int kW = Framebuffer::kWidthPx, kH = Framebuffer::kHeightPx;
  // Converts the whole picture into a fresh buffer. The pitch is in pixels of the scaled picture,
  // so scale 2 doubles it and needs four times the pixels.
  const auto full = [&](int scale) {
    const std::size_t pitchPx = std::size_t(kW) * std::size_t(scale);
    std::vector<std::uint32_t> out(pitchPx * kH * std::size_t(scale));
    convertRect(t.h.screen.pixels(), t.h.screen.paletteRgb(), wholePicture(), scale, out.data(), pitchPx);
    return out;
  };
  std::vector<std::uint32_t> shown1 = full(1), shown2 = full(2), shown3 = full(3);
  // A copy of the picture as last shown. The bands drawn so far are taken and discarded right
  // after it, so that the first comparison starts from this picture.
  std::vector<std::uint8_t> shownPixels = t.h.screen.pixels();
  (void)t.h.screen.takeDrawnBands();
  std::size_t changedArea = 0, bandsCompared = 0;
  int frames = 0;
  for (int pass = 0; pass < 400; ++pass) {
    if (pass % 4 == 0) t.h.clock.advanceSeconds(1);
    if (pass == 100) t.h.host.pushKey(extendedKey(scan::Delete));
    if (pass == 200) t.h.host.pushKey(extendedKey(scan::Insert));
    if (pass == 300) t.h.host.pushKey(KeyCode(1, kEnter));
    ASSERT_FALSE(runTrackingPass(trackingParts(t.program)).has_value());
    // As the window does: only the bands drawn since the last frame are compared.
    const std::uint32_t drawn = t.h.screen.takeDrawnBands();
    // One bit stands for one band, so the count of set bits is the number of bands compared for
    // this frame.
    bandsCompared += std::size_t(std::popcount(drawn));
    const std::vector<PixelRect> rects = changedRects(shownPixels, t.h.screen.pixels(), drawn);
    for (const PixelRect& r : rects) {
      changedArea += std::size_t(r.width) * std::size_t(r.height);
      const auto& palette = t.h.screen.paletteRgb();
      // Writes the same rectangle into the three kept pictures, each at the offset its own scale
      // and pitch give, and leaves the rest as earlier frames left it.
      for (auto [scale, shown] : {std::pair{1, &shown1}, {2, &shown2}, {3, &shown3}}) {
        const std::size_t pitch = std::size_t(kW) * std::size_t(scale);
        convertRect(t.h.screen.pixels(), palette, r, scale, shown->data() + scaledOffset(r, scale, pitch), pitch);
      }
    }
    // Copies just the rectangles found, not the whole screen, so shownPixels stays in step with
    // what the three pictures have received.
    copyRects(t.h.screen.pixels(), rects, shownPixels);
    ++frames;
    // Checked after each pass: a change in a band not reported as drawn, or missed by the
    // comparison, leaves an old pixel here and stops the test at the pass that caused it.
    ASSERT_EQ(shown1, full(1)) << "pass " << pass;
    ASSERT_EQ(shown2, full(2)) << "pass " << pass;
    ASSERT_EQ(shown3, full(3)) << "pass " << pass;
  }
  // A tracking frame changes a few cells and the pointer, not the picture,
  // and draws in fewer than half the bands.
  EXPECT_LT(changedArea / std::size_t(frames), std::size_t(kW) * kH / 50);
  EXPECT_LT(bandsCompared / std::size_t(frames), 15u);
}

}  // namespace
}  // namespace ky
