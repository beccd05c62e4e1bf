// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/pass_search.h"

#include <string>

#include "ephemeris/ephemeris.h"
#include "orbit/time_base.h"
#include "passes/pass_plot.h"
#include "passes/pass_step.h"
#include "platform/clock_text.h"
#include "station/frequency_plan.h"
#include "text/main_panels.h"
#include "tracking/doppler_figure.h"
#include "tracking/pass_glance.h"
#include "tracking/polar_plot.h"

namespace ky {

namespace {

constexpr int kFirstReportRow = 22;
constexpr int kReportColumn = 22;

void drawSearchStart(Framebuffer& screen) {
  clearCentrePanel(screen);
  // The search steps in simulated time: a clock and a countdown left
  // standing beside it would be read as running.
  blankGlance(screen);
  drawPlotFrame(screen);
  clearStatusRow(screen);
  screen.printAt(29, 3,
                 "    Doing predict calculation                                      ");
  const std::string blanks(41, ' ');
  screen.printAt(24, 22, blanks);
  screen.printAt(25, 22, blanks);
}

void drawStep(Framebuffer& screen, const StepOutcome& outcome, const StepMarks& marks) {
  if (marks.pixelColour != 0) screen.setPixel(marks.point.x, marks.point.y, marks.pixelColour);
  if (marks.firstStepCircleColour != 0)
    screen.circle(marks.point.x, marks.point.y, 2, marks.firstStepCircleColour);
  for (const ReportLine& line : outcome.lines)
    screen.printAt(kFirstReportRow + line.lineIndex, kReportColumn, line.text);
  if (marks.maxElCircle) screen.circle(marks.maxElCircle->x, marks.maxElCircle->y, 2, 8);
}

void drawSearchFinish(Platform& platform) {
  Framebuffer& screen = platform.screen;
  screen.printAt(20, 22, "Next pass: ");
  screen.printAt(21, 22, "                        AZ      EL");
  screen.printAt(3, 45, "At UTC");
  screen.printAt(3, 53, timeText(platform.clock.now()));
  screen.printAt(3, 58, "   ");
  clearStatusRow(screen);
  screen.printAt(29, 3,
                 "    Predict calculations made     esc back                                ");
}

enum class SearchEnd { Lines, Span, Esc, ModelFailed, OrbitEnded };

// Runs the steps from `start` until five lines are printed, the span has
// been searched, Esc is pressed, the orbit ends (the next line says when) or
// the orbit model gives no position otherwise (it says why on the status
// row).
SearchEnd runSteps(PassSearchParts parts, SearchState& state, DayNumber start) {
  const Ephemeris& ephemeris = parts.satellite.ephemeris;
  EphemerisCursor cursor;
  for (long step = 0;; ++step) {
    const ModelLook look = ephemeris.atSearchStep(start, state.offsetDays, &cursor);
    if (!look.ok() && look.failedAt) {
      parts.platform.screen.printAt(kFirstReportRow + state.reportLineCount, kReportColumn,
                                    orbitEndText(*look.failedAt, look.decayed));
      return SearchEnd::OrbitEnded;
    }
    if (!look.ok()) {
      showOnStatusRow(parts.platform.screen, "    " + look.failure + "   esc back");
      return SearchEnd::ModelFailed;
    }
    const LookAngles& angles = look.angles;
    parts.doppler.currentDopplerKHz = shownDopplerKHz(frequencyPlanOf(parts.settings), parts.satellite, angles);
    const StepOutcome outcome = searchStep(state, angles, kScreenReportLines);
    drawStep(parts.platform.screen, outcome, plotStep(parts.trackPoints, outcome));
    if (outcome.finished) return SearchEnd::Lines;
    if (step == kSearchSpanSteps) return SearchEnd::Span;
    advanceSearch(state);
    // One poll per step; it presents a frame only when one is due.
    const KeyCode key = parts.platform.host.pollKey();
    if (!key.empty() && lastCharOf(key) == kEsc) return SearchEnd::Esc;
  }
}

}  // namespace

Screen runPassSearch(PassSearchParts parts) {
  // Tracking hands over its last clock reading; before its first pass the
  // search starts from the clock now, not from day 0.
  const DayNumber start = parts.clockNow ? *parts.clockNow : dayNumberOf(parts.platform.clock.now());
  SearchState state;
  startSearch(state);
  parts.trackPoints = TrackPoints{};
  drawSearchStart(parts.platform.screen);
  const SearchEnd end = runSteps(parts, state, start);
  if (end == SearchEnd::Esc) return Screen::Main;
  if (end == SearchEnd::ModelFailed) {
    parts.platform.host.waitKey();
    return Screen::Main;
  }
  // A satellite that never sets or never rises, or seldom crosses: what the
  // span showed, where the next line would have been.
  if (end == SearchEnd::Span)
    parts.platform.screen.printAt(kFirstReportRow + state.reportLineCount, kReportColumn,
                                  spanEndText(state, kSearchSpanDays));
  drawSearchFinish(parts.platform);
  parts.platform.host.waitKey();
  return Screen::Main;
}

}  // namespace ky
