// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/pass_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/unix_seconds.h"
#include "ephemeris/ephemeris.h"
#include "format/field_room.h"
#include "orbit/orbit_model.h"
#include "passes/pass_finder.h"
#include "passes/schedule.h"
#include "passes/pass_step.h"
#include "search_fixture.h"
#include "support/screen_text.h"
#include "tracking/polar_plot.h"
#include "tracking/tracking_mode.h"
#include "shell/page_parts.h"

namespace ky {
namespace {

struct StartCase {
  const char* name;
  ClockReading start;
  std::vector<std::string> lines;  // rows 22..26, columns 22..57
};

class SearchStarts : public SearchScreen, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SearchStarts, FiveReportLinesAtTheirRowsThenTheFinish) {
  const StartCase& c = GetParam();
  load();
  startAt(c.start);
  headless.clock.set({2026, 6, 21, 23, 15, 42});  // the system time when the report is made
  answerFinishWith("x");
  EXPECT_EQ(runPassSearch(passSearchParts(program)), Screen::Main);

  for (int i = 0; i < 5; ++i) EXPECT_EQ(reportRow(22 + i), c.lines[std::size_t(i)]) << "row " << 22 + i;
  EXPECT_EQ(row(27).substr(21, 40), std::string(40, ' '));
  EXPECT_EQ(row(20).substr(21, 11), "Next pass: ");
  EXPECT_EQ(row(21).substr(21, 34), "                        AZ      EL");
  // "At UTC", the header's colon, the time to the minute.
  EXPECT_EQ(row(3).substr(44, 16), "At UTC: 23:15   ");
  EXPECT_EQ(row(29).substr(2, 75),
            std::string("    Predict calculations made     esc back                                ") + " ");
  EXPECT_TRUE(headless.port.events().empty());
  // The search itself shows no frames: only the final wait does.
  EXPECT_LE(headless.host.presentCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Leo, SearchStarts,
    ::testing::Values(
        StartCase{"Down",
                  {2026, 6, 21, 20, 50, 0},
                  {"AOS       0 h 10 min   188.3     2.1", "MaxEL     0 h 14 min   132.4    12.9",
                   "LOS       0 h 19 min    74.3    -1.6", "AOS       1 h 45 min   236.9     1.2",
                   "MaxEL     1 h 50 min   168.6    65.9"}},
        StartCase{"UpAndRising",
                  {2026, 6, 21, 22, 37, 30},
                  {"MaxEL     0 h  3 min   108.6    58.5", "LOS       0 h  9 min    67.0    -3.3",
                   "AOS       1 h 35 min   271.7     3.9", "MaxEL     1 h 39 min   323.1    42.1",
                   "LOS       1 h 45 min    73.9    -0.4"}},
        StartCase{"UpAndSinking",
                  {2026, 6, 21, 22, 41, 30},
                  {"Now       0 h  0 min    79.3    30.5", "LOS       0 h  5 min    67.0    -3.3",
                   "AOS       1 h 31 min   271.7     3.9", "MaxEL     1 h 35 min   323.1    42.1",
                   "LOS       1 h 41 min    73.9    -0.4"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SearchScreen, StartBlanksTheCaptionsAndShowsTheCalculationLine) {
  load();
  startAt({2026, 6, 21, 20, 50, 0});
  std::vector<std::string> atFirstPoll;
  headless.host.onPoll = [&] {
    if (atFirstPoll.empty())
      atFirstPoll = {row(29), row(24), row(25), row(4), row(9)};
    else
      headless.host.pushKey(KeyCode(1, kEsc));
  };
  runPassSearch(passSearchParts(program));
  ASSERT_EQ(atFirstPoll.size(), 5u);
  EXPECT_EQ(atFirstPoll[0].substr(2, 75),
            std::string("    Doing predict calculation                                      ") +
                std::string(8, ' '));
  EXPECT_EQ(atFirstPoll[1].substr(21, 41), std::string(41, ' '));
  EXPECT_EQ(atFirstPoll[2].substr(21, 41), std::string(41, ' '));
  EXPECT_EQ(atFirstPoll[3].substr(40, 1), "N");  // the plot's compass letter
  EXPECT_EQ(atFirstPoll[4].find("Main keys"), std::string::npos);
}

TEST_F(SearchScreen, PlotsStepsInRedAboveAndBlueBelowWithTheMaxElCircle) {
  load();
  startAt({2026, 6, 21, 20, 50, 0});
  answerFinishWith("x");
  runPassSearch(passSearchParts(program));
  const Framebuffer& screen = headless.screen;
  int red = 0, blue = 0;
  for (int r = 183 - 117; r <= 183 + 117; ++r)
    for (int c = 323 - 117; c <= 323 + 117; ++c) {
      red += screen.pixelAt(c, r) == 4;
      blue += screen.pixelAt(c, r) == 1;
    }
  EXPECT_GE(red, 15);    // the steps of one and a half passes
  EXPECT_GE(blue, 100);  // over a hundred minutes below the horizon
  // The first step is below the horizon: a blue ring of radius 2 around it.
  const LookAngles first = computeLookAngles(computeOrbitModel(stationPosition(program.settings), program.satellite->elements),
                                             *program.clockNow, 0);
  const PlotPoint p = plotPoint(first.azimuthDeg, first.elevationDeg);
  EXPECT_EQ(screen.pixelAt(screen.toColumn(p.x) + 2, screen.toRow(p.y)), 1);
  EXPECT_EQ(screen.pixelAt(screen.toColumn(p.x) - 2, screen.toRow(p.y)), 1);
  // The maximum of the first pass (132.4, 12.9): a ring in colour 8.
  const PlotPoint top = plotPoint(132.4f, 12.9f);
  int grey = 0;
  for (int dr = -3; dr <= 3; ++dr)
    for (int dc = -3; dc <= 3; ++dc)
      grey += screen.pixelAt(screen.toColumn(top.x) + dc, screen.toRow(top.y) + dr) == 8;
  EXPECT_GE(grey, 6);
}

TEST_F(SearchScreen, TrackPointsHoldTheFirstPassAndTrackingShowsThemWithR) {
  load();
  program.trackPoints.x[300] = 12;  // left by an earlier tracking run
  startAt({2026, 6, 21, 20, 50, 0});
  answerFinishWith("x");
  runPassSearch(passSearchParts(program));
  const TrackPoints points = program.trackPoints;
  EXPECT_EQ(points.x[300], 0);
  // First pass: from 188.3 degrees (AOS at 2.1 degrees) round to about 80.
  const PlotPoint aos = plotPoint(188.3f, 2.1f);
  EXPECT_NEAR(points.x[188], aos.x, 0.5);
  EXPECT_NEAR(points.y[188], aos.y, 0.5);
  EXPECT_EQ(points.x[236], 0);  // the AOS azimuth of the second pass
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i <= 360; ++i) {
    if (points.x[i] != 0 || points.y[i] != 0) {
      EXPECT_TRUE(i >= 74 && i <= 188) << i;
      if (i % 3 == 0) shown.push_back(i);
    }
  }
  ASSERT_FALSE(shown.empty());

  // Tracking at a moment with the satellite far below, then "R", then Esc.
  headless.host.onPoll = nullptr;
  headless.clock.set({2026, 6, 21, 16, 0, 0});
  headless.host.pushKey("R");
  headless.host.pushKey(KeyCode(1, kEsc));
  EXPECT_EQ(runTracking(trackingParts(program)), Screen::Main);
  const Framebuffer& screen = headless.screen;
  for (std::size_t i : shown)
    EXPECT_EQ(screen.pixelAt(screen.toColumn(points.x[i]), screen.toRow(points.y[i])), 7) << i;
}

TEST_F(SearchScreen, EscInTheMiddleLeavesAtOnce) {
  load();
  startAt({2026, 6, 21, 20, 50, 0});
  headless.host.pushKey("a");            // ignored
  headless.host.pushKey(extendedKey(scan::F6));  // ignored
  headless.host.pushKeyAfterPolls(KeyCode(1, kEsc), 60);  // between the first LOS and the next AOS
  EXPECT_EQ(runPassSearch(passSearchParts(program)), Screen::Main);
  EXPECT_EQ(reportRow(22), "AOS       0 h 10 min   188.3     2.1");
  EXPECT_EQ(reportRow(23), "MaxEL     0 h 14 min   132.4    12.9");
  EXPECT_EQ(reportRow(24), "LOS       0 h 19 min    74.3    -1.6");
  EXPECT_EQ(row(25).substr(21, 36), std::string(36, ' '));
  EXPECT_EQ(row(20).find("Next pass"), std::string::npos);
  EXPECT_NE(row(29).find("Doing predict calculation"), std::string::npos);
  EXPECT_TRUE(headless.port.events().empty());
}

// Satellites that never set or never rise, from an element file: the search
// ends at its span of ten days and says so where the next line would be.
struct SpanCase {
  const char* name;
  const char* file;
  const char* satellite;
  float latitudeDeg, longitudeDeg;
  std::vector<std::string> rows;  // rows 22.. columns 22..57, up to the span's text
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class SearchSpans : public SearchScreen, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(SearchSpans, EndAtTenDaysAndSayWhatTheyFound) {
  const SpanCase& c = GetParam();
  load(c.file, c.satellite);
  program.settings.latitudeDeg = c.latitudeDeg;
  program.settings.longitudeDeg = c.longitudeDeg;
  program.satellite = loadSatellite(program.settings);
  startAt({2026, 6, 21, 20, 50, 0});
  long polls = 0;
  headless.host.onPoll = [&] {
    ++polls;
    if (row(29).find("Predict calculations made") != std::string::npos) headless.host.pushKey("x");
  };
  EXPECT_EQ(runPassSearch(passSearchParts(program)), Screen::Main);
  // One poll after each step but the last, then the final wait.
  EXPECT_EQ(polls, kSearchSpanSteps + 1);
  for (std::size_t i = 0; i < c.rows.size(); ++i)
    EXPECT_EQ(reportRow(22 + int(i)), c.rows[i]) << "row " << 22 + i;
  for (int r = 22 + int(c.rows.size()); r <= 26; ++r) EXPECT_EQ(reportRow(r), std::string(36, ' ')) << "row " << r;
  for (int r = 22; r <= 26; ++r) EXPECT_EQ(row(r).find('%'), std::string::npos) << "row " << r;
  EXPECT_EQ(row(20).substr(21, 11), "Next pass: ");
  EXPECT_NE(row(29).find("Predict calculations made"), std::string::npos);
  EXPECT_TRUE(headless.port.events().empty());
}

INSTANTIATE_TEST_SUITE_P(
    NeverSetOrNeverRise, SearchSpans,
    ::testing::Values(
        SpanCase{"GeostationaryUpFromOulu", "../screens/f6/geostationary.tle", "METEOSAT-10", 65.05f, 25.5f,
                 // One MaxEL on a wobble of the elevation, as an always-up satellite may give.
                 {"MaxEL     0 h  1 min   207.4    13.3", "Above the horizon for the whole span"}},
        SpanCase{"GeostationaryDownFromOulu", "../screens/f6/geostationary.tle", "GOES 16", 65.05f, 25.5f,
                 {"No pass within 10 days              "}},
        SpanCase{"GeostationaryNeverUpHere", "geo.tle", "KYSAT-GEO", 48.0f, 11.0f,
                 {"No pass within 10 days              "}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The search's state is its own: a quit in the middle passes through and
// leaves nothing of it for tracking or the next search.
TEST_F(SearchScreen, QuitDuringTheSearchPassesThrough) {
  load();
  startAt({2026, 6, 21, 20, 50, 0});
  int polls = 0;
  headless.host.onPoll = [&] {
    if (++polls == 50) headless.host.requestQuit();
  };
  EXPECT_THROW(runPassSearch(passSearchParts(program)), QuitRequested);
  EXPECT_EQ(polls, 50);
}

TEST_F(SearchScreen, SecondSearchFromASinkingStartStillBeginsWithNow) {
  load();
  // The first search ends on the MaxEL of a 65.9-degree pass.
  startAt({2026, 6, 21, 20, 50, 0});
  answerFinishWith("x");
  runPassSearch(passSearchParts(program));
  startAt({2026, 6, 21, 22, 41, 30});
  answerFinishWith("x");
  runPassSearch(passSearchParts(program));
  EXPECT_EQ(reportRow(22), "Now       0 h  0 min    79.3    30.5");
}

// Before any tracking there is no last clock reading: the search starts from
// the clock now, and reports as it does from tracking's reading of it.
TEST_F(SearchScreen, BeforeAnyTrackingTheSearchStartsFromTheClockNow) {
  load();
  ASSERT_FALSE(program.clockNow.has_value());
  headless.clock.set({2026, 6, 21, 20, 50, 0});
  answerFinishWith("x");
  EXPECT_EQ(runPassSearch(passSearchParts(program)), Screen::Main);
  const std::vector<std::string> expected{
      "AOS       0 h 10 min   188.3     2.1", "MaxEL     0 h 14 min   132.4    12.9",
      "LOS       0 h 19 min    74.3    -1.6", "AOS       1 h 45 min   236.9     1.2",
      "MaxEL     1 h 50 min   168.6    65.9"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(reportRow(22 + i), expected[std::size_t(i)]) << "row " << 22 + i;
  EXPECT_EQ(row(3).substr(44, 16), "At UTC: 20:50   ");
  EXPECT_FALSE(program.clockNow.has_value()) << "the search is no tracking pass";
}

}  // namespace
}  // namespace ky

namespace ky {
namespace {

// With SGP4 chosen each minute step is SGP4 at the start of the search plus
// the step's minutes: the first AOS line is the first minute after the
// exact rise, with SGP4's direction of that minute.
TEST_F(SearchScreen, WithSgp4TheStepsAreTheEngineAtTheStartPlusTheirMinutes) {
  program.settings = searchStation("leo.tle", "KYSAT-LEO");
  program.settings.orbitModel = "SGP4";
  program.satellite = loadSatellite(program.settings);
  ASSERT_TRUE(program.satellite.has_value());
  drawPanels(headless.screen);
  const ClockReading start{2026, 6, 21, 20, 50, 0};
  startAt(start);
  answerFinishWith("x");
  runPassSearch(passSearchParts(program));

  const UtcInstant from = instantOfUnixSeconds(unixSecondsOf(start));
  PassSearchSpan span;
  span.from = from;
  span.to = plusMillis(from, kMillisPerDay);
  fitScanToModel(span, ModelChoice::Sgp4);
  const std::vector<FoundPass> passes =
      findPasses(modelFor(ModelChoice::Sgp4, stationPosition(program.settings))(
                     {"KYSAT-LEO", program.satellite->elements, program.satellite->line1, program.satellite->line2}),
                 span);
  ASSERT_FALSE(passes.empty());
  const std::int64_t minutes = (passes[0].aos.at.unixMillis - from.unixMillis) / 60'000 + 1;
  const ModelLook step = program.satellite->ephemeris.at(plusMillis(from, minutes * 60'000));
  EXPECT_EQ(reportRow(22), reportLineText(PassEvent::Aos, float(double(minutes) / 1440), step.angles.azimuthDeg,
                                          step.angles.elevationDeg, false));
}

// A set SGP4 refuses as a whole: the status row says why and a key ends the
// search.
TEST_F(SearchScreen, WhatSgp4RefusesIsSaidOnTheStatusRowAndAKeyLeaves) {
  loadWithSgp4("/ephemeris/model_sets.tle", "KYSAT-STILL");
  startAt({2026, 6, 25, 0, 0, 0});
  std::vector<std::string> statusAtWait;
  headless.host.onPoll = [&] { statusAtWait.push_back(row(29)); };
  headless.host.pushKey("x");
  EXPECT_EQ(runPassSearch(passSearchParts(program)), Screen::Main);
  ASSERT_EQ(statusAtWait.size(), 1u);  // the one key wait
  EXPECT_EQ(statusAtWait[0].substr(2, 75),
            fillRoom("    SGP4: the element set's mean motion is not above 0   esc back", 75));
  EXPECT_EQ(reportRow(22), std::string(36, ' '));
}

// A set whose orbit ended before the start: where the first line would
// stand, when it decayed; the search is finished as ever.
TEST_F(SearchScreen, ASetDecayedBeforeTheStartSaysWhenInTheFirstLinesPlace) {
  loadWithSgp4("/ephemeris/model_sets.tle", "KYSAT-DECAY");
  startAt({2026, 6, 25, 0, 0, 0});
  answerFinishWith("x");
  EXPECT_EQ(runPassSearch(passSearchParts(program)), Screen::Main);
  // SGP4 gives up on it at 02:15:22.
  EXPECT_EQ(reportRow(22), fillRoom("Decayed about 2026-06-21 02:15 UTC", 36));
  EXPECT_EQ(reportRow(23), std::string(36, ' '));
  EXPECT_EQ(row(29).substr(2, 42), "    Predict calculations made     esc back");
}

// A search that meets the decay: the lines before it, then the decay in
// the next line's place.
TEST_F(SearchScreen, TheLinesBeforeTheDecayThenWhenItDecayed) {
  loadWithSgp4("/passes/decay_sets.tle", "KYSAT-DECAY-04");
  // Four hours before SGP4 gives up on it, at 16:34:29.
  startAt({2026, 6, 23, 12, 30, 0});
  answerFinishWith("x");
  EXPECT_EQ(runPassSearch(passSearchParts(program)), Screen::Main);
  int lines = 0;
  while (lines < 5 && (reportRow(22 + lines).starts_with("AOS") || reportRow(22 + lines).starts_with("MaxEL") ||
                       reportRow(22 + lines).starts_with("LOS")))
    ++lines;
  EXPECT_GE(lines, 2);
  ASSERT_LT(lines, 5);
  EXPECT_EQ(reportRow(22 + lines), fillRoom("Decayed about 2026-06-23 16:34 UTC", 36));
  EXPECT_EQ(row(29).substr(2, 42), "    Predict calculations made     esc back");
}

}  // namespace
}  // namespace ky
