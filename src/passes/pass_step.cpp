// SPDX-License-Identifier: GPL-3.0-or-later
#include "passes/pass_step.h"

#include <cmath>
#include <cstdio>

#include "calendar/unix_seconds.h"

#include "format/format_using.h"

namespace ky {

// Steps through time looking for passes and words what it finds as report lines. startSearch
// resets the SearchState, then searchStep takes the look angles for the current offset and
// advanceSearch moves that offset on; the two alternate, since advanceSearch also ends the
// first-step case. Events come from comparing a step with the ones before it, so SearchState
// carries the recent elevations and horizon signs between calls. Hours are not wrapped into days:
// an offset of 1.5 days reads 36 hours 0 minutes.
HoursMinutes hoursMinutesOf(float offsetDays) {
  HoursMinutes result;
  result.hours = float(std::floor(double(offsetDays) * 24));
  result.minutes = float((double(offsetDays) * 24 - result.hours) * 60);
  return result;
}

std::int16_t horizonSignOf(float elevationDeg) {
  if (elevationDeg > 0) return 1;
  if (elevationDeg < 0) return -1;
  return 0;
}

std::string reportLineText(PassEvent event, float eventOffsetDays, float azimuthDeg,
                           float elevationDeg, bool now) {
  const char* mask = event == PassEvent::Aos     ? kAosMask
                     : event == PassEvent::MaxEl ? kMaxElMask
                                                 : kLosMask;
  const HoursMinutes time = hoursMinutesOf(eventOffsetDays);
  std::string text = formatUsing(mask, {time.hours, time.minutes, azimuthDeg, elevationDeg});
  // Overwrites as many leading characters as kNowText has, so the columns after it keep their
  // place.
  if (now) text.replace(0, std::string_view(kNowText).size(), kNowText);
  return text;
}

void startSearch(SearchState& state) {
  state.offsetDays = 0;  // already 0 after every search; a fresh state starts there too
  state.firstStep = 1;
  state.reportLineCount = 0;
  // elevNow is cleared too: left over from an earlier search it would stand
  // in for the step before the first one and could hide the maximum of a
  // pass that is already sinking when the search starts.
  state.elevNow = state.elevPrev = state.elevPrev2 = 0;
  state.maxElReported = 0;
  state.trackComplete = 0;
  state.sawAbove = state.sawBelow = 0;
}

namespace {

ReportLine makeLine(SearchState& state, PassEvent event, float eventOffsetDays, float azimuthDeg,
                    float elevationDeg, bool now, int stepsBack) {
  ReportLine line;
  line.event = event;
  line.text = reportLineText(event, eventOffsetDays, azimuthDeg, elevationDeg, now);
  // Taken before the count goes up, so the first line has index 0.
  line.lineIndex = state.reportLineCount;
  line.eventOffsetDays = eventOffsetDays;
  line.stepsBack = stepsBack;
  state.reportLineCount += 1;
  return line;
}

}  // namespace

StepOutcome searchStep(SearchState& state, const LookAngles& angles, int lineLimit) {
  StepOutcome outcome;
  const float azimuthDeg = angles.azimuthDeg;
  const float elevationDeg = angles.elevationDeg;

  // The shift runs oldest first; storing the new value earlier would lose the one before it.
  state.prevHorizonSign = state.horizonSign;
  state.horizonSign = horizonSignOf(elevationDeg);
  state.elevPrev2 = state.elevPrev;
  state.elevPrev = state.elevNow;
  state.elevNow = elevationDeg;
  state.azimuthPrev = state.azimuthNow;
  state.azimuthNow = azimuthDeg;
  if (state.horizonSign > 0) state.sawAbove = 1;
  if (state.horizonSign < 0) state.sawBelow = 1;

  outcome.direction = {azimuthDeg, elevationDeg};
  outcome.horizonSign = state.horizonSign;
  outcome.onFirstTrack = state.horizonSign > 0 && !state.trackComplete;

  // No event can come from the first step: startSearch leaves horizonSign as it was, so there is
  // no valid earlier sign to compare with.
  if (state.firstStep) {
    outcome.firstStep = true;
    state.prevHorizonSign = state.horizonSign;
    return outcome;
  }

  const int change = state.horizonSign - state.prevHorizonSign;
  if (change > 0) {
    state.maxElReported = 0;
    outcome.lines.push_back(
        makeLine(state, PassEvent::Aos, state.offsetDays, azimuthDeg, elevationDeg, false, 0));
  }
  // A maximum shows only one step late: with 10, 12 and 11 degrees the 12 is reported, using the
  // previous azimuth and an offset one step back. The satellite must still be up at the current
  // step.
  if (state.elevPrev > state.elevPrev2 && state.elevPrev > state.elevNow && state.horizonSign > 0 &&
      !state.maxElReported) {
    state.maxElReported = 1;
    const float before = float(double(state.offsetDays) - kSearchStepDays);
    const bool now = state.offsetDays < kNowThresholdDays;
    outcome.lines.push_back(makeLine(state, PassEvent::MaxEl, before, state.azimuthPrev,
                                     state.elevPrev, now, 1));
    outcome.maxEl = SkyDirection{state.azimuthPrev, state.elevPrev};
  }
  if (change < 0) {
    state.maxElReported = 0;
    outcome.lines.push_back(
        makeLine(state, PassEvent::Los, state.offsetDays, azimuthDeg, elevationDeg, false, 0));
    state.trackComplete = 1;
  }
  outcome.finished = state.reportLineCount >= lineLimit;
  return outcome;
}

void advanceSearch(SearchState& state) {
  // Added in double, but rounded to float again at each step.
  state.offsetDays = float(double(state.offsetDays) + kSearchStepDays);
  state.firstStep = 0;
}

std::string orbitEndText(UtcInstant at, bool decayed) {
  const ClockReading r = clockReadingOf(wholeUnixSecondOf(at));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d UTC", r.year, r.month, r.day, r.hour, r.minute);
  return std::string(decayed ? "Decayed about " : "Orbit ends about ") + text;
}

std::string spanEndText(const SearchState& state, int spanDays) {
  // Tested first, so a span with no step below the horizon never reads as one without a pass.
  if (!state.sawBelow) return "Above the horizon for the whole span";
  const std::string within = " within " + std::to_string(spanDays) + " days";
  if (!state.sawAbove) return "No pass" + within;
  return "No further pass" + within;
}

}  // namespace ky
