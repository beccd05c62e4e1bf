/*
 * Runs the pass search on screen and returns to the main screen. Each step computes the look
 * angles at clockNow plus the search offset, lets searchStep judge them, draws what it reports and
 * then advances the offset. The loop ends when the report is full or Esc is pressed, and the
 * offset is back at zero on every way out.
 */
#include "predict/pass_search.h"

#include <string>

#include "orbit/look_angles.h"
#include "platform/clock_text.h"
#include "predict/pass_step.h"
#include "text/main_panels.h"
#include "state/program.h"
#include "tracking/polar_plot.h"

namespace ky {

namespace {

void drawSearchStart(Program& program) {
  Framebuffer& screen = program.platform.screen;
  clearCentrePanel(screen);
  drawPlotFrame(screen, program.tracking);
  clearStatusRow(screen);
  screen.printAt(29, 3,
                 "    Doing predict calculation                                      ");
  // Covers columns 22 to 62 of both rows.
  const std::string blanks(41, ' ');
  screen.printAt(24, 22, blanks);
  screen.printAt(25, 22, blanks);
}

void drawStep(Framebuffer& screen, const StepOutcome& outcome) {
  // Colour 0 means there is nothing to draw, here and for the first step's circle.
  if (outcome.pixelColour != 0)
    screen.setPixel(outcome.point.x, outcome.point.y, outcome.pixelColour);
  if (outcome.firstStepCircleColour != 0)
    screen.circle(outcome.point.x, outcome.point.y, 2, outcome.firstStepCircleColour);
  // The index counts from the first report row, so index 2 lands two rows below it.
  for (const ReportLine& line : outcome.lines)
    screen.printAt(kFirstReportRow + line.lineIndex, kReportColumn, line.text);
  if (outcome.maxElCircle) screen.circle(outcome.maxElCircle->x, outcome.maxElCircle->y, 2, 8);
}

void drawSearchFinish(Program& program) {
  Framebuffer& screen = program.platform.screen;
  screen.printAt(20, 22, "Next pass: ");
  screen.printAt(21, 22, "                        AZ      EL");
  screen.printAt(3, 45, "At UTC");
  // The clock is read afresh, so this shows when the search ended, not the clockNow its steps were
  // computed from.
  screen.printAt(3, 53, timeText(program.platform.clock.now()));
  screen.printAt(3, 58, "   ");
  clearStatusRow(screen);
  screen.printAt(29, 3,
                 "    Predict calculations made     esc back                                ");
}

// Runs the steps until five lines are printed (true) or Esc is pressed (false).
bool runSteps(Program& program) {
  SearchState& state = program.search;
  const StationSettings& settings = program.settings;
  for (;;) {
    const LookAngles angles = computeLookAngles(program.model, program.clockNow, state.offsetDays,
                                                float(settings.downlinkMHz), float(settings.uplinkMHz));
    program.doppler.currentDopplerKHz = angles.dopplerKHz;
    const StepOutcome outcome = searchStep(state, program.trackPoints, angles,
                                           program.tracking.plotRadius, kScreenReportLines);
    drawStep(program.platform.screen, outcome);
    // Leaves before the advance, so a finished search stays at the step that filled the report.
    if (outcome.finished) return true;
    advanceSearch(state);
    // One poll per step; it presents a frame only when one is due.
    const KeyCode key = program.platform.host.pollKey();
    // An empty key means none was pressed, and the search goes on.
    if (!key.empty() && lastCharOf(key) == kEsc) return false;
  }
}

}  // namespace

Screen runPassSearch(Program& program) {
  SearchState& state = program.search;
  startSearch(state, program.trackPoints);
  drawSearchStart(program);
  bool finished = false;
  try {
    finished = runSteps(program);
  } catch (...) {
    // A failing evaluation or a quit request must not leave the offset in
    // force: tracking evaluates at clockNow + offsetDays too.
    state.offsetDays = 0;
    throw;
  }
  // Cleared ahead of the key wait below, which lies outside the try block.
  state.offsetDays = 0;
  // After Esc the finish text and the wait are skipped.
  if (finished) {
    drawSearchFinish(program);
    program.platform.host.waitKey();
  }
  return Screen::Main;
}

}  // namespace ky
