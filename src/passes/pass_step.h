// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "orbit/look_angles.h"
#include "orbit/utc_instant.h"
#include "passes/search_state.h"

namespace ky {

// The decisions of one minute of the next-pass search, shared by the search
// screen and the command line. Nothing here touches the screen: a step says
// what it saw and what to report; passes/pass_plot.h says what the screen
// plots of it.

inline constexpr float kSearchStepDays = 0.000694444461f;   // one minute
inline constexpr float kNowThresholdDays = 0.00138888892f;  // two minutes
inline constexpr int kScreenReportLines = 5;
// How far ahead a search looks (the screen's, and ky_pz-predict's default):
// the steps 0 to kSearchSpanSteps, one minute apart.
inline constexpr int kSearchSpanDays = 10;
inline constexpr long kSearchSpanSteps = kSearchSpanDays * 1440L;

inline constexpr const char* kAosMask = "AOS    #### h ## min  ####.#  ####.#";
inline constexpr const char* kMaxElMask = "MaxEL  #### h ## min  ####.#  ####.#";
inline constexpr const char* kLosMask = "LOS    #### h ## min  ####.#  ####.#";
inline constexpr const char* kNowText = "Now   ";

enum class PassEvent { Aos, MaxEl, Los };

struct HoursMinutes {
  float hours = 0;
  float minutes = 0;  // shown rounded to a whole number
};

// hours = floor(t x 24), minutes = (t x 24 - hours) x 60, each kept as a float.
HoursMinutes hoursMinutesOf(float offsetDays);

// The sign of an elevation: -1, 0 (exactly on the horizon) or +1.
std::int16_t horizonSignOf(float elevationDeg);

// One report line as printed: the event's mask filled with the hours and
// minutes of `eventOffsetDays`, the azimuth and the elevation; with `now`
// the line begins with "Now   " instead of "MaxEL ".
std::string reportLineText(PassEvent event, float eventOffsetDays, float azimuthDeg,
                           float elevationDeg, bool now);

struct ReportLine {
  PassEvent event = PassEvent::Aos;
  std::string text;
  int lineIndex = 0;           // count of lines before it: printed at row 22 + lineIndex
  float eventOffsetDays = 0;   // the step it reports (for MaxEL the step before)
  int stepsBack = 0;           // 0, or 1 for MaxEL: how many steps before the current one
};

// An azimuth and an elevation the search saw.
struct SkyDirection {
  float azimuthDeg = 0;
  float elevationDeg = 0;
};

struct StepOutcome {
  SkyDirection direction;         // this step's
  std::int16_t horizonSign = 0;   // this step's: -1 below, 0 exactly on, +1 above the horizon
  bool firstStep = false;         // the first step of the search
  bool onFirstTrack = false;      // above the horizon before the search's first LOS
  std::vector<ReportLine> lines;  // in printing order
  std::optional<SkyDirection> maxEl;  // where a MaxEL line of this step saw the maximum
  bool finished = false;          // the wanted number of lines is reached
};

// The start of a search: flags, counters and the three elevations reset,
// trackComplete false. offsetDays starts at 0.
void startSearch(SearchState& state);

// One step with the look angles evaluated at clockNow + offsetDays. Updates
// the search state; `lineLimit` lines end the search (the screen asks for
// five). Does not advance offsetDays.
StepOutcome searchStep(SearchState& state, const LookAngles& angles, int lineLimit);

// After a step that did not finish: offsetDays += one minute; not the first step any more.
void advanceSearch(SearchState& state);

// What a search that met the end of the orbit says in its next line's place:
// "Decayed about 2026-07-05 14:10 UTC" (the minute the end falls in), or
// "Orbit ends about ..." when the model fails otherwise.
std::string orbitEndText(UtcInstant at, bool decayed);

// What a search that ran through its span of `spanDays` without its lines
// found: "Above the horizon for the whole span" when no step was below the
// horizon, "No pass within 10 days" when none was above, and otherwise (it
// crossed the horizon, but too seldom) "No further pass within 10 days".
std::string spanEndText(const SearchState& state, int spanDays);

}  // namespace ky
