// SPDX-License-Identifier: GPL-3.0-or-later
#include "passes/pass_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "passes/pass_plot.h"

namespace ky {
namespace {

// A pass shaped like a roof: 10.5 degrees at the top, one degree per minute
// up and down, 21 minutes above the horizon, one pass every 100 minutes.
// No step lands exactly on the horizon.
float roofElevation(int step, int shift) {
  const int position = ((step + shift) % 100 + 100) % 100;
  return 10.5f - float(std::abs(position - 50));
}

struct SearchRun {
  std::vector<ReportLine> lines;
  std::vector<int> lineSteps;  // the step at which each line was printed
  std::vector<StepOutcome> outcomes;
  std::vector<StepMarks> marks;  // what each step puts on the plot
};

// Drives the step logic with made-up look angles until `limit` lines, and
// plots each step as the search screen does (its track points cleared first).
SearchRun runSteps(SearchState& state, TrackPoints& points, const std::function<LookAngles(int)>& anglesAt,
             int limit = kScreenReportLines, int maxSteps = 2000) {
  SearchRun run;
  startSearch(state);
  points = TrackPoints{};
  for (int step = 0; step < maxSteps; ++step) {
    StepOutcome outcome = searchStep(state, anglesAt(step), limit);
    run.marks.push_back(plotStep(points, outcome));
    for (const ReportLine& line : outcome.lines) {
      run.lines.push_back(line);
      run.lineSteps.push_back(step);
    }
    const bool finished = outcome.finished;
    run.outcomes.push_back(std::move(outcome));
    if (finished) break;
    advanceSearch(state);
  }
  return run;
}

LookAngles angles(float azimuthDeg, float elevationDeg) {
  LookAngles result;
  result.azimuthDeg = azimuthDeg;
  result.elevationDeg = elevationDeg;
  return result;
}

std::function<LookAngles(int)> roof(int shift) {
  return [shift](int step) { return angles(float(step % 360), roofElevation(step, shift)); };
}

TEST(PassReportText, MasksFillHoursMinutesAzimuthAndElevation) {
  // 61 minutes of accumulated one-minute steps.
  float offset = 0;
  for (int i = 0; i < 61; ++i) offset = float(double(offset) + kSearchStepDays);
  EXPECT_EQ(reportLineText(PassEvent::Aos, offset, 123.44f, 0.26f, false),
            "AOS       1 h  1 min   123.4     0.3");
  EXPECT_EQ(reportLineText(PassEvent::MaxEl, offset, 7.05f, 45.5f, false),
            "MaxEL     1 h  1 min     7.1    45.5");
  EXPECT_EQ(reportLineText(PassEvent::Los, offset, 359.96f, -0.4f, false),
            "LOS       1 h  1 min   360.0    -0.4");
  EXPECT_EQ(reportLineText(PassEvent::MaxEl, 0, 200, 33.3f, true),
            "Now       0 h  0 min   200.0    33.3");
  // More than 9999 hours does not fit the mask and is printed in full.
  EXPECT_EQ(reportLineText(PassEvent::Aos, 500, 0, 1, false).substr(0, 13), "AOS    %12000");
}

TEST(PassReportText, HoursAndMinutesComeFromTheFloatOffset) {
  struct Case {
    int steps;
    float hours;
    float minutesRounded;
  };
  // The float sum of one-minute steps drifts: after 240 steps it is just
  // below four hours, which reads 3 h 60 min.
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {59, 0, 59}, {60, 1, 0}, {119, 1, 59},
                        {120, 2, 0}, {240, 3, 60}, {1441, 24, 1}};
  for (const Case& c : cases) {
    float offset = 0;
    for (int i = 0; i < c.steps; ++i) offset = float(double(offset) + kSearchStepDays);
    const HoursMinutes time = hoursMinutesOf(offset);
    EXPECT_EQ(time.hours, c.hours) << c.steps << " steps";
    EXPECT_EQ(std::round(time.minutes), c.minutesRounded) << c.steps << " steps";
  }
}

struct StartCase {
  const char* name;
  int shift;
  std::vector<PassEvent> events;
  std::vector<int> eventSteps;  // step of the reported instant
  bool firstIsNow;
};

class PassStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(PassStartTest, FiveLinesInTheOrderOfTheStart) {
  const StartCase& c = GetParam();
  SearchState state;
  TrackPoints points;
  const SearchRun run = runSteps(state, points, roof(c.shift));
  ASSERT_EQ(run.lines.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const ReportLine& line = run.lines[i];
    EXPECT_EQ(line.event, c.events[i]) << "line " << i;
    EXPECT_EQ(line.lineIndex, int(i));
    EXPECT_EQ(run.lineSteps[i] - line.stepsBack, c.eventSteps[i]) << "line " << i;
    const int minutes = c.eventSteps[i];
    char expected[32];
    std::snprintf(expected, sizeof expected, "%4d h %2d min", minutes / 60, minutes % 60);
    EXPECT_EQ(line.text.substr(7, 13), expected) << line.text;
  }
  EXPECT_EQ(run.lines[0].text.rfind("Now   ", 0) == 0, c.firstIsNow) << run.lines[0].text;
  EXPECT_TRUE(run.outcomes.back().finished);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, PassStartTest,
    ::testing::Values(
        StartCase{"Down", 0,
                  {PassEvent::Aos, PassEvent::MaxEl, PassEvent::Los, PassEvent::Aos, PassEvent::MaxEl},
                  {40, 50, 61, 140, 150}, false},
        StartCase{"UpAndRising", 45,
                  {PassEvent::MaxEl, PassEvent::Los, PassEvent::Aos, PassEvent::MaxEl, PassEvent::Los},
                  {5, 16, 95, 105, 116}, false},
        StartCase{"UpAndSinking", 53,
                  {PassEvent::MaxEl, PassEvent::Los, PassEvent::Aos, PassEvent::MaxEl, PassEvent::Los},
                  {0, 8, 87, 97, 108}, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PassSearchStep, SinkingStartIsReportedAsNowAfterAnEarlierSearch) {
  SearchState state;
  TrackPoints points;
  // The first search ends on a MaxEL line at the step after a 10.5-degree top.
  runSteps(state, points, roof(0));
  ASSERT_GT(state.elevNow, 9);
  // Then a search that starts lower and sinking: its maximum is the start.
  const SearchRun run = runSteps(state, points, roof(53));
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines[0].text, "Now       0 h  0 min     0.0     7.5");
}

TEST(PassSearchStep, MaximumFoundAtAWholeHourIsReportedAsTheMinuteBefore) {
  SearchState state;
  TrackPoints points;
  // One pass, highest at step 119: the maximum is found at step 120 (2 h 0 min).
  const SearchRun run = runSteps(
      state, points, [](int step) { return angles(90, 10.5f - float(std::abs(step - 119))); }, 2, 400);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lineSteps[1], 120);
  EXPECT_EQ(run.lines[1].text, "MaxEL     1 h 59 min    90.0    10.5");
  ASSERT_TRUE(run.outcomes[120].maxEl.has_value());
  EXPECT_EQ(run.outcomes[120].maxEl->azimuthDeg, 90);
  EXPECT_EQ(run.outcomes[120].maxEl->elevationDeg, 10.5f);
  ASSERT_TRUE(run.marks[120].maxElCircle.has_value());
  EXPECT_FLOAT_EQ(run.marks[120].maxElCircle->x, plotPoint(90, 10.5f).x);
}

TEST(PassSearchStep, ElevationExactlyZeroHasSignZeroAndNoPixel) {
  SearchState state;
  TrackPoints points;
  const float elevations[] = {-1, -0.5f, 0, 0.5f, 1, 0.5f, 0, -0.5f};
  const SearchRun run = runSteps(state, points, [&](int step) { return angles(10, elevations[step]); },
                           8, 8);
  EXPECT_EQ(run.outcomes[2].horizonSign, 0);
  EXPECT_EQ(run.marks[1].pixelColour, 1);
  EXPECT_EQ(run.marks[2].pixelColour, 0);
  EXPECT_EQ(run.marks[3].pixelColour, 4);
  // From -1 to 0 is a rise; from 0 to +1 is one again. Likewise on the way down.
  std::vector<std::pair<int, PassEvent>> seen;
  for (std::size_t i = 0; i < run.lines.size(); ++i) seen.push_back({run.lineSteps[i], run.lines[i].event});
  const std::vector<std::pair<int, PassEvent>> expected = {
      {2, PassEvent::Aos}, {3, PassEvent::Aos}, {5, PassEvent::MaxEl}, {6, PassEvent::Los},
      {7, PassEvent::Los}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(run.lines[0].text, "AOS       0 h  2 min    10.0     0.0");
}

TEST(PassSearchStep, FirstStepDrawsACircleAndReportsNothing) {
  struct Case {
    float elevationDeg;
    int colour;
  };
  for (const Case c : {Case{12, 4}, Case{-12, 1}, Case{0, 0}}) {
    SearchState state;
    state.horizonSign = -1;  // left over from an earlier search
    TrackPoints points;
    startSearch(state);
    const StepOutcome outcome = searchStep(state, angles(45, c.elevationDeg), 5);
    EXPECT_TRUE(outcome.firstStep);
    EXPECT_EQ(plotStep(points, outcome).firstStepCircleColour, c.colour) << c.elevationDeg;
    EXPECT_TRUE(outcome.lines.empty());
    EXPECT_EQ(state.prevHorizonSign, state.horizonSign);
    advanceSearch(state);
    EXPECT_EQ(state.firstStep, 0);
    EXPECT_EQ(state.offsetDays, kSearchStepDays);
    const StepOutcome second = searchStep(state, angles(45, c.elevationDeg), 5);
    EXPECT_FALSE(second.firstStep);
    EXPECT_EQ(plotStep(points, second).firstStepCircleColour, 0);
  }
}

TEST(PassSearchStep, TrackPointsHoldTheFirstAboveHorizonStretchOnly) {
  SearchState state;
  TrackPoints points;
  // Azimuths 140..160 during the first pass (steps 40..60), 60..80 in the next.
  const auto azimuthAt = [](int step) { return step < 100 ? 100.7f + float(step) : float(step - 80) + 0.7f; };
  const SearchRun run = runSteps(state, points,
                           [&](int step) { return angles(azimuthAt(step), roofElevation(step, 0)); });
  ASSERT_EQ(run.lines.size(), 5u);  // it went on into the second pass
  for (int step = 40; step <= 60; ++step) {
    const std::size_t degree = std::size_t(100 + step);
    const PlotPoint expected = plotPoint(100.7f + float(step), roofElevation(step, 0));
    EXPECT_EQ(points.x[degree], expected.x) << degree;
    EXPECT_EQ(points.y[degree], expected.y) << degree;
  }
  EXPECT_EQ(points.x[139], 0);  // below the horizon: not stored
  EXPECT_EQ(points.x[161], 0);
  for (std::size_t degree = 60; degree <= 80; ++degree) EXPECT_EQ(points.x[degree], 0) << degree;
  EXPECT_EQ(state.trackComplete, 1);
}

TEST(PassSearchStep, AzimuthOutsideTheCircleIsPlottedButNotKept) {
  SearchState state;
  TrackPoints points;
  startSearch(state);
  for (const float azimuthDeg : {-0.5f, 361.0f}) {
    const StepOutcome outcome = searchStep(state, angles(azimuthDeg, 20), 5);
    EXPECT_TRUE(outcome.onFirstTrack);
    EXPECT_EQ(plotStep(points, outcome).pixelColour, 4) << azimuthDeg;
    advanceSearch(state);
  }
  EXPECT_EQ(points.x, TrackPoints{}.x);
  EXPECT_EQ(points.y, TrackPoints{}.y);
}

// The 32-bit sum of one-minute steps still keeps to the day after a month.
TEST(PassSearchStep, ThirtyDaysOfStepsSumToThirtyDays) {
  SearchState state;
  startSearch(state);
  for (long step = 0; step < 30L * 1440; ++step) advanceSearch(state);
  EXPECT_NEAR(state.offsetDays, 30.0, 0.01);
}

TEST(PassSearchStep, AlwaysUpGivesOneMaxElOnAWobbleAndNothingMore) {
  SearchState state;
  TrackPoints points;
  const SearchRun run = runSteps(state, points, [](int step) {
    return angles(180, step < 10 ? 30.0f + float(step) * 0.01f : 30.0f + 0.09f - float(step - 9) * 0.001f);
  }, 5, 3000);
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0].event, PassEvent::MaxEl);
  EXPECT_EQ(run.lineSteps[0], 10);
  EXPECT_FALSE(run.outcomes.back().finished);
}

// What a search that runs out of its span says, from the steps it saw.
TEST(PassSearchStep, SpanEndTextSaysWhatTheStepsSaw) {
  struct Case {
    const char* what;
    std::function<LookAngles(int)> anglesAt;
    const char* text;
  } cases[] = {
      {"always up, on a wobble", [](int step) { return angles(180, 15 + 0.1f * float(step % 7)); },
       "Above the horizon for the whole span"},
      {"always down", [](int) { return angles(10, -20); }, "No pass within 10 days"},
      {"one pass, then down", [](int step) { return angles(90, step < 20 ? roofElevation(step, 30) : -5.0f); },
       "No further pass within 10 days"},
  };
  for (const Case& c : cases) {
    SearchState state;
    TrackPoints points;
    const SearchRun run = runSteps(state, points, c.anglesAt, kScreenReportLines, 200);
    EXPECT_FALSE(run.outcomes.back().finished) << c.what;
    EXPECT_EQ(spanEndText(state, kSearchSpanDays), c.text) << c.what;
  }
  // A later search starts afresh.
  SearchState state;
  TrackPoints points;
  runSteps(state, points, [](int) { return angles(10, 20); }, kScreenReportLines, 20);
  runSteps(state, points, [](int) { return angles(10, -20); }, kScreenReportLines, 20);
  EXPECT_EQ(spanEndText(state, 3), "No pass within 3 days");
}

}  // namespace
}  // namespace ky
