// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/pass_glance.h"

#include <cstdio>

#include "format/field_room.h"
#include "plot/plot_point.h"
#include "platform/clock_text.h"
#include "text/main_panels.h"

namespace ky {
namespace {

// Turns a countdown into texts of fixed width and prints them with the clock, draws the pass ahead
// on the plot and plays the cue tones. drawGlancePanel lays out the box and empties its rows;
// showGlance can then run in every pass, since printChanged compares each text with the screen's
// cells and skips what already stands there. The screen itself is thus the record of what was last
// shown. drawGlancePanel leaves screenWindow current, so the plot's window must be set again
// before drawPassTrack.
constexpr int kTextColour = 8;
constexpr double kAosMarkRadius = 2;

std::string rightAligned(const std::string& text, std::size_t room) {
  // The length is tested before the subtraction, which is unsigned and would wrap for a longer
  // text; such a text is returned uncut.
  return text.size() >= room ? text : std::string(room - text.size(), ' ') + text;
}

// Prints `text` at its place in text colour 8 when the cells do not already
// hold it.
void printChanged(Framebuffer& screen, int row, int column, const std::string& text) {
  // Columns count from 1 and the row's string from 0. The colour is checked at the first cell
  // only, so the same words in another colour are printed again.
  if (screen.rowText(row).compare(std::size_t(column - 1), text.size(), text) == 0 &&
      screen.cellAt(row, column).colour == kTextColour)
    return;
  const int colour = screen.textColour();
  screen.setTextColour(kTextColour);
  screen.printAt(row, column, text);
  screen.setTextColour(colour);
}

}  // namespace

std::string countdownFigure(std::int64_t seconds) {
  // A moment already past shows as 00:00:00 instead of negative parts.
  if (seconds < 0) seconds = 0;
  char text[32];
  // 3725 s gives "01:02:05" and 360000 s gives "100:00:00", since the hours are not wrapped into
  // days.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

GlanceRows glanceRowsOf(const std::optional<Countdown>& countdown) {
  GlanceRows rows;
  if (countdown) {
    switch (countdown->kind) {
      case Countdown::Kind::AosIn: rows = {"AOS in:", countdownFigure(countdown->seconds)}; break;
      case Countdown::Kind::LosIn: rows = {"LOS in:", countdownFigure(countdown->seconds)}; break;
      case Countdown::Kind::AlwaysUp: rows = {"Always up", ""}; break;
      // One sentence split over the label and figure rows, as it is too long for 12 columns.
      case Countdown::Kind::NoPass: rows = {"No pass in", "10 days"}; break;
    }
  }
  return {fillRoom(rows.label, kGlanceRoom), rightAligned(rows.figure, kGlanceRoom)};
}

std::string countdownLineOf(const std::optional<Countdown>& countdown) {
  std::string line;
  if (countdown) {
    switch (countdown->kind) {
      case Countdown::Kind::AosIn: line = "below the horizon, AOS in " + countdownFigure(countdown->seconds); break;
      case Countdown::Kind::LosIn: line = "LOS in " + countdownFigure(countdown->seconds); break;
      case Countdown::Kind::AlwaysUp: line = "always up"; break;
      case Countdown::Kind::NoPass: line = "below the horizon, no pass in 10 days"; break;
    }
  }
  // The full width matters: "always up" must also cover the tail of a longer line printed before
  // it.
  return fillRoom(line, kCountdownRoom);
}

void drawGlancePanel(Framebuffer& screen) {
  setScreenWindow(screen);
  // Rows 18 to 21 inside: the top edge in row 17, the bottom one in row 22.
  drawInsetBox(screen, 512, 144, 111, 67, 0);
  // The box's inside covered the pixels of whatever text stood there: every
  // row is printed again, so that the cells and the pixels agree.
  const int colour = screen.textColour();
  screen.setTextColour(kTextColour);
  screen.printAt(kGlanceRow, kGlanceColumn, fillRoom("Clock UTC:", kGlanceRoom));
  for (int row = kGlanceRow + 1; row <= kGlanceRow + 3; ++row)
    screen.printAt(row, kGlanceColumn, std::string(kGlanceRoom, ' '));
  screen.setTextColour(colour);
}

void showGlance(Framebuffer& screen, const ClockReading& now, const std::optional<Countdown>& countdown) {
  printChanged(screen, kGlanceRow + 1, kGlanceColumn, rightAligned(timeText(now), kGlanceRoom));
  const GlanceRows rows = glanceRowsOf(countdown);
  printChanged(screen, kGlanceRow + 2, kGlanceColumn, rows.label);
  printChanged(screen, kGlanceRow + 3, kGlanceColumn, rows.figure);
}

void blankGlance(Framebuffer& screen) {
  for (int row = kGlanceRow + 1; row <= kGlanceRow + 3; ++row)
    printChanged(screen, row, kGlanceColumn, std::string(kGlanceRoom, ' '));
}

void showCountdownLine(Framebuffer& screen, const std::optional<Countdown>& countdown) {
  printChanged(screen, kCountdownRow, kCountdownColumn, countdownLineOf(countdown));
}

void drawPassTrack(Framebuffer& screen, const std::vector<PassPoint>& track) {
  if (track.empty()) return;
  // The track's first sample is AOS and carries the ring; a track of one sample shows the ring
  // alone.
  PlotPoint from = plotPoint(track.front().azimuthDeg, track.front().elevationDeg);
  screen.circle(from.x, from.y, kAosMarkRadius, kPassTrackColour);
  for (std::size_t i = 1; i < track.size(); ++i) {
    const PlotPoint to = plotPoint(track[i].azimuthDeg, track[i].elevationDeg);
    screen.line(from.x, from.y, to.x, to.y, kPassTrackColour);
    from = to;
  }
}

const std::vector<PassPoint>& passTrackOf(const PassWatch& watch) {
  // Static, so that the reference returned for a watch without a pass stays valid after the call;
  // drawPassTrack draws nothing for it.
  static const std::vector<PassPoint> kNone;
  return watch.ahead ? watch.ahead->track : kNone;
}

void soundCue(Tones& tones, const StationSettings& settings, const std::optional<PassCue>& cue) {
  // Any setting other than 1 keeps the cues silent.
  if (!cue || settings.aosTones != 1) return;
  switch (*cue) {
    case PassCue::BeforeAos: tones.play(Tone::BeforeAos); break;
    case PassCue::Aos: tones.play(Tone::Aos); break;
    case PassCue::Los: tones.play(Tone::Los); break;
  }
}

}  // namespace ky
