// SPDX-License-Identifier: GPL-3.0-or-later
// The pass at a glance on the tracking screen: the clock and the countdown
// of the right column and under "Below horizon", against the pass finder's
// own AOS and LOS; the pass ahead drawn through the finder's samples in its
// own colour, again after S and with R; and the tones at their seconds.
#include "tracking/pass_glance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "calendar/unix_seconds.h"
#include "format/field_room.h"
#include "platform/clock_text.h"
#include "platform/headless.h"
#include "platform/sdl/sdl_tones.h"
#include "plot/plot_point.h"
#include "shell/page_parts.h"
#include "support/screen_text.h"
#include "support/tracking_station.h"
#include "text/main_panels.h"
#include "tracking/polar_plot.h"
#include "tracking/tracking_mode.h"
#include "tracking/tracking_pass.h"

namespace ky {
namespace {

TEST(PassGlanceTexts, EachCountdownInTheRightColumnAndUnderTheHorizonLine) {
  const struct {
    std::optional<Countdown> countdown;
    const char *label, *figure, *line;
  } cases[] = {
      {Countdown{Countdown::Kind::AosIn, 3 * 3600 + 25 * 60 + 7}, "AOS in:     ", "    03:25:07",
       "below the horizon, AOS in 03:25:07"},
      {Countdown{Countdown::Kind::AosIn, 0}, "AOS in:     ", "    00:00:00", "below the horizon, AOS in 00:00:00"},
      {Countdown{Countdown::Kind::AosIn, 239 * 3600 + 59 * 60 + 59}, "AOS in:     ", "   239:59:59",
       "below the horizon, AOS in 239:59:59"},
      {Countdown{Countdown::Kind::LosIn, 9 * 60 + 55}, "LOS in:     ", "    00:09:55", "LOS in 00:09:55"},
      {Countdown{Countdown::Kind::AlwaysUp, 0}, "Always up   ", "            ", "always up"},
      {Countdown{Countdown::Kind::NoPass, 0}, "No pass in  ", "     10 days", "below the horizon, no pass in 10 days"},
      {std::nullopt, "            ", "            ", ""},
  };
  for (const auto& c : cases) {
    const GlanceRows rows = glanceRowsOf(c.countdown);
    EXPECT_EQ(rows.label, c.label) << c.line;
    EXPECT_EQ(rows.figure, c.figure) << c.line;
    EXPECT_EQ(countdownLineOf(c.countdown), fillRoom(c.line, kCountdownRoom)) << c.line;
  }
}

// The tracking screen of KYSAT-1, whose pass comes at 10:04:27 (LOS
// 10:14:22) over the tracking station.
struct GlanceTracker {
  Headless h;
  Program program{h.platform()};

  GlanceTracker() {
    program.settings = trackingStation();
    program.satellite = loadSatellite(program.settings);
    EXPECT_TRUE(program.satellite.has_value());
    h.clock.set({2026, 6, 21, 10, 0, 0});
    drawPanels(h.screen);
    drawTrackingScreen(trackingParts(program));
  }
  void passAt(const ClockReading& reading) {
    h.clock.set(reading);
    ASSERT_FALSE(runTrackingPass(trackingParts(program)).has_value());
  }
  // The pass the finder finds from `from`, with the model and scan the
  // program uses for the set.
  FoundPass finderPass(UtcInstant from) const {
    const LoadedSatellite& s = *program.satellite;
    PassSearchSpan span;
    fitScanToSatellite(span, s.elements, s.ephemeris.model());
    span.from = from;
    span.to = plusMillis(from, kMillisPerDay);
    span.maxPasses = 1;
    const std::vector<FoundPass> found = findPasses(lookAtOf(s.ephemeris), span);
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? FoundPass{} : found.front();
  }
  std::string text(int row, int column, std::size_t length) const { return textAt(h.screen, row, column, length); }
};

UtcInstant instantOfReading(const ClockReading& r) { return instantOfUnixSeconds(unixSecondsOf(r)); }
ClockReading readingAt(UtcInstant instant) { return clockReadingOf(wholeUnixSecondOf(instant)); }

TEST(PassGlanceTracking, TheCountdownIsTheFindersAtEverySecondShown) {
  GlanceTracker t;
  const ClockReading first{2026, 6, 21, 10, 0, 0};
  const FoundPass pass = t.finderPass(instantOfReading(first));
  const UtcInstant aosSecond = instantOfUnixSeconds(wholeUnixSecondOf(pass.aos.at));
  const UtcInstant losSecond = instantOfUnixSeconds(wholeUnixSecondOf(pass.los.at));
  ASSERT_EQ(readingAt(aosSecond).minute, 4);  // 10:04:27

  const std::vector<UtcInstant> moments = {instantOfReading(first),    plusMillis(aosSecond, -61'000),
                                           plusMillis(aosSecond, -1000), aosSecond,
                                           plusMillis(aosSecond, 1000), plusMillis(losSecond, -300'000),
                                           losSecond};
  for (const UtcInstant now : moments) {
    const ClockReading reading = readingAt(now);
    SCOPED_TRACE(timeText(reading));
    t.passAt(reading);
    const bool before = now < pass.aos.at;
    const std::int64_t seconds = ((before ? pass.aos.at : pass.los.at).unixMillis - now.unixMillis) / 1000;
    const std::string figure = countdownFigure(seconds);
    EXPECT_EQ(t.text(kGlanceRow, kGlanceColumn, 12), "Clock UTC:  ");
    EXPECT_EQ(t.text(kGlanceRow + 1, kGlanceColumn, 12), "    " + timeText(reading));
    EXPECT_EQ(t.text(kGlanceRow + 2, kGlanceColumn, 12), before ? "AOS in:     " : "LOS in:     ");
    EXPECT_EQ(t.text(kGlanceRow + 3, kGlanceColumn, 12), "    " + figure);
    EXPECT_EQ(trimmedRow(t.h.screen, kCountdownRow).substr(kCountdownColumn - 1),
              before ? "below the horizon, AOS in " + figure : "LOS in " + figure);
    // The horizon line above it stays as it was.
    const std::string horizon = t.text(21, 23, 13);
    EXPECT_TRUE(horizon == "Above horizon" || horizon == "Below horizon") << horizon;
    EXPECT_EQ(t.h.screen.cellAt(kCountdownRow, kCountdownColumn).colour, 8);
  }
}

// Every pixel of the pass's colour on the plot.
std::vector<std::pair<int, int>> pixelsOfColour(const Framebuffer& screen, int colour) {
  std::vector<std::pair<int, int>> found;
  for (int row = 0; row < Framebuffer::kHeightPx; ++row)
    for (int column = 0; column < Framebuffer::kWidthPx; ++column)
      if (screen.pixelAt(column, row) == colour) found.emplace_back(column, row);
  return found;
}

TEST(PassGlanceTracking, ThePassIsDrawnThroughTheFindersSamplesWithARingAtAos) {
  // Drawn on the empty plot: each sample's pixel in the pass's colour, a
  // ring of radius 2 round AOS, and nothing else in that colour.
  GlanceTracker t;
  const FoundPass pass = t.finderPass(instantOfReading({2026, 6, 21, 10, 0, 0}));
  const LookAt lookAt = lookAtOf(t.program.satellite->ephemeris);
  std::vector<PassPoint> samples;
  for (std::int64_t ms = pass.aos.at.unixMillis; ms < pass.los.at.unixMillis; ms += 10'000) {
    const LookAngles a = lookAt(UtcInstant{ms});
    samples.push_back({UtcInstant{ms}, a.azimuthDeg, a.elevationDeg});
  }
  Framebuffer screen;
  drawPlotFrame(screen);
  EXPECT_TRUE(pixelsOfColour(screen, kPassTrackColour).empty());  // a colour of its own
  drawPassTrack(screen, samples);
  for (const PassPoint& p : samples) {
    const PlotPoint q = plotPoint(p.azimuthDeg, p.elevationDeg);
    EXPECT_EQ(screen.pixelAt(screen.toColumn(q.x), screen.toRow(q.y)), kPassTrackColour) << p.at.unixMillis;
  }
  const PlotPoint aos = plotPoint(samples.front().azimuthDeg, samples.front().elevationDeg);
  EXPECT_EQ(screen.pixelAt(screen.toColumn(aos.x + 2), screen.toRow(aos.y)), kPassTrackColour);
  EXPECT_EQ(screen.pixelAt(screen.toColumn(aos.x), screen.toRow(aos.y + 2)), kPassTrackColour);
  for (const auto& [column, row] : pixelsOfColour(screen, kPassTrackColour)) {
    double nearest = 1e9;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
      const PlotPoint a = plotPoint(samples[i].azimuthDeg, samples[i].elevationDeg);
      const PlotPoint b = plotPoint(samples[i + 1].azimuthDeg, samples[i + 1].elevationDeg);
      const double ax = screen.toColumn(a.x), ay = screen.toRow(a.y), bx = screen.toColumn(b.x),
                   by = screen.toRow(b.y);
      const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
      const double u = length2 > 0 ? std::clamp(((column - ax) * dx + (row - ay) * dy) / length2, 0.0, 1.0) : 0;
      nearest = std::min(nearest, std::hypot(column - (ax + u * dx), row - (ay + u * dy)));
    }
    EXPECT_LE(nearest, 3.0) << column << "," << row;  // the ring reaches 2 px out
  }

  // Tracking draws the same line (the look-ahead's samples are these) and
  // keeps it: the pointer moving over it, S and R put it back.
  t.passAt({2026, 6, 21, 10, 0, 0});
  const std::size_t drawn = pixelsOfColour(t.h.screen, kPassTrackColour).size();
  ASSERT_GT(drawn, 100u);
  for (int second = 1; second <= 20; ++second) t.passAt({2026, 6, 21, 10, 0, second});
  EXPECT_GE(pixelsOfColour(t.h.screen, kPassTrackColour).size() + 8, drawn);  // the pointer's tip covers a few
  for (const KeyCode& key : {KeyCode("S"), extendedKey(scan::Delete), KeyCode("R"), extendedKey(scan::Insert)}) {
    ASSERT_FALSE(handleTrackingKey(trackingParts(t.program), key, 0).has_value());
    EXPECT_GE(pixelsOfColour(t.h.screen, kPassTrackColour).size() + 8, drawn) << key;
  }
  // R shows the remembered track over the pass's line.
  const TrackPoints& remembered = t.program.trackPoints;
  for (std::size_t i = 0; i <= 360; i += 3)
    EXPECT_EQ(t.h.screen.pixelAt(t.h.screen.toColumn(remembered.x[i]), t.h.screen.toRow(remembered.y[i])), 7) << i;
}

TEST(PassGlanceTracking, ThePlotIsDrawnAfreshForTheNextPassAfterLos) {
  GlanceTracker t;
  const FoundPass pass = t.finderPass(instantOfReading({2026, 6, 21, 10, 0, 0}));
  t.passAt(readingAt(plusMillis(pass.los.at, -5000)));
  const std::vector<std::pair<int, int>> first = pixelsOfColour(t.h.screen, kPassTrackColour);
  t.passAt(readingAt(plusMillis(pass.los.at, 2000)));
  const std::vector<std::pair<int, int>> next = pixelsOfColour(t.h.screen, kPassTrackColour);
  ASSERT_FALSE(next.empty());
  EXPECT_NE(first, next);
  ASSERT_TRUE(t.program.passWatch.ahead.has_value());
  EXPECT_GT(t.program.passWatch.ahead->pass.aos.at, pass.los.at);
}

struct ToneHeard {
  Tone tone;
  std::string at;
  friend bool operator==(const ToneHeard&, const ToneHeard&) = default;
};

std::vector<ToneHeard> heard(const RecordingTones& tones) {
  std::vector<ToneHeard> all;
  for (const RecordingTones::Played& p : tones.played()) all.push_back({p.tone, timeText(p.at)});
  return all;
}

// Tracking second by second from two minutes before AOS to after LOS.
std::vector<ToneHeard> tonesOfThePass(std::int16_t aosTones) {
  GlanceTracker t;
  t.program.settings.aosTones = aosTones;
  for (int minute = 2; minute <= 15; ++minute)
    for (int second = 0; second < 60; ++second) t.passAt({2026, 6, 21, 10, minute, second});
  return heard(t.h.tones);
}

TEST(PassGlanceTracking, TheTonesSoundAMinuteBeforeAosAtAosAndAtLos) {
  EXPECT_EQ(tonesOfThePass(1), (std::vector<ToneHeard>{
                                   {Tone::BeforeAos, "10:03:27"}, {Tone::Aos, "10:04:28"}, {Tone::Los, "10:14:23"}}));
  EXPECT_TRUE(tonesOfThePass(0).empty());
}

// The same pass through SDL's own audio, on its dummy driver: the clock
// runs a second a tracking pass (a pass of ten minutes in a moment), and
// each tone, queued at its second, is taken by the sound device whole.
class TimedTones : public Tones {
 public:
  TimedTones(Clock& clock, SdlTones& sound) : clock_(clock), sound_(sound) {}
  void play(Tone tone) override {
    queued.push_back({tone, timeText(clock_.now())});
    sound_.play(tone);
  }
  std::vector<ToneHeard> queued;

 private:
  Clock& clock_;
  SdlTones& sound_;
};

TEST(PassGlanceTracking, TheTonesOfASpedUpPassAreQueuedOnSdlsDummyAudioAtTheirSeconds) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Headless h;
  SdlTones sound;
  TimedTones tones(h.clock, sound);
  Program program{Platform{h.screen, h.host, h.clock, h.port, tones}};
  program.settings = trackingStation();
  program.satellite = loadSatellite(program.settings);
  ASSERT_TRUE(program.satellite.has_value());
  h.clock.set({2026, 6, 21, 10, 2, 0});
  h.host.onPoll = [&] {
    h.clock.advanceSeconds(1);
    if (timeText(h.clock.now()) == "10:16:00") h.host.pushKey(KeyCode(1, kEsc));
  };
  drawPanels(h.screen);
  EXPECT_EQ(runTracking(trackingParts(program)), Screen::Main);
  sound.waitUntilDone();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(tones.queued, (std::vector<ToneHeard>{
                              {Tone::BeforeAos, "10:03:27"}, {Tone::Aos, "10:04:28"}, {Tone::Los, "10:14:23"}}));
  const std::vector<SdlTones::Sounded> sounded = sound.sounded();
  ASSERT_EQ(sounded.size(), 3u);
  for (std::size_t i = 0; i < sounded.size(); ++i) {
    EXPECT_EQ(sounded[i].tone, tones.queued[i].tone);
    EXPECT_EQ(sounded[i].failure, "");
    EXPECT_GT(sounded[i].bytesQueued, 0u);
  }
}

}  // namespace
}  // namespace ky
