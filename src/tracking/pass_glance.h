// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pass at a glance, on the main screen and the tracking screen: a
// running clock and the time to AOS or LOS in a small panel of the right
// column, the countdown under "Below horizon" in the tracking centre, and
// the whole pass ahead drawn on the sky plot.
#include <optional>
#include <string>
#include <vector>

#include "calendar/clock_reading.h"
#include "passes/pass_ahead.h"
#include "platform/framebuffer.h"
#include "platform/tones.h"
#include "state/pass_watch.h"
#include "station/station_settings.h"

namespace ky {

// The panel: rows 18 to 21 inside, columns 66 to 77, between the pass way
// panel above and the station panel below (its edges lie in rows 17 and 22,
// which those panels' edges share). "Clock UTC:" and the time to the second
// on rows 18 and 19; the countdown's label on row 20 and its figure on row 21.
inline constexpr int kGlanceRow = 18;
inline constexpr int kGlanceColumn = 66;
inline constexpr std::size_t kGlanceRoom = 12;

// The tracking centre's countdown line, under "Above horizon"/"Below
// horizon": row 22, columns 23 to 62.
inline constexpr int kCountdownRow = 22;
inline constexpr int kCountdownColumn = 23;
inline constexpr std::size_t kCountdownRoom = 40;

// The pass's own colour on the plot: the standard palette's green, which
// nothing else on the tracking screen uses.
inline constexpr int kPassTrackColour = 2;

// "hh:mm:ss" of a count of seconds (hours past 99 take more digits).
std::string countdownFigure(std::int64_t seconds);

// The two rows of the panel's countdown: label and figure, each
// kGlanceRoom wide; blank rows without a countdown.
struct GlanceRows {
  std::string label, figure;
};
GlanceRows glanceRowsOf(const std::optional<Countdown>& countdown);

// The tracking centre's line: "below the horizon, AOS in hh:mm:ss",
// "LOS in hh:mm:ss", "always up", "below the horizon, no pass in 10 days";
// blank without a countdown.
std::string countdownLineOf(const std::optional<Countdown>& countdown);

// The sunken panel and its clock label. Leaves screenWindow current.
void drawGlancePanel(Framebuffer& screen);

// The clock and the countdown, each printed only when its text changed.
void showGlance(Framebuffer& screen, const ClockReading& now, const std::optional<Countdown>& countdown);

// The panel's clock and countdown blanked (its label stays), for a screen
// that shows no running clock.
void blankGlance(Framebuffer& screen);

// The tracking centre's countdown line, printed only when it changed.
void showCountdownLine(Framebuffer& screen, const std::optional<Countdown>& countdown);

// The pass from AOS to LOS as a line through its samples, with a small ring
// at AOS, in kPassTrackColour; nothing for an empty track. plotWindow
// current.
void drawPassTrack(Framebuffer& screen, const std::vector<PassPoint>& track);

// The track of the pass `watch` holds, if any.
const std::vector<PassPoint>& passTrackOf(const PassWatch& watch);

// The tone of a cue, played when the settings ask for the tones (value 30).
void soundCue(Tones& tones, const StationSettings& settings, const std::optional<PassCue>& cue);

}  // namespace ky
