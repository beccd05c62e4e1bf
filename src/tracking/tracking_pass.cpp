// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/tracking_pass.h"

#include <cmath>
#include <string>

#include "hardware/doppler_correction.h"
#include "hardware/equipment_outputs.h"
#include "hardware/pass_pace.h"
#include "hardware/radio_command.h"
#include "hardware/rotator_command.h"
#include "hardware/transmitter_dial.h"
#include "radio/doppler.h"
#include "station/frequency_plan.h"
#include "orbit/instant_look_angles.h"
#include "orbit/time_base.h"
#include "calendar/unix_seconds.h"
#include "platform/clock_text.h"
#include "station/element_reader.h"
#include "format/format_using.h"
#include "text/main_panels.h"
#include "tracking/doppler_figure.h"
#include "tracking/doppler_meter.h"
#include "tracking/equipment_position.h"
#include "tracking/link_panel.h"
#include "tracking/model_status.h"
#include "tracking/pass_glance.h"
#include "tracking/pass_way_panel.h"
#include "plot/track_points.h"
#include "tracking/polar_plot.h"
#include "tracking/transmitter_panel.h"

namespace ky {

namespace {

constexpr float kHeightShownMaxKm = 999999;
// Six characters, as wide as the "######" fields it stands in for, so it covers the digits of an
// earlier value.
constexpr std::string_view kNoValue = " ---- ";
constexpr int kNumberColour = 8;
constexpr int kTrackColour = 7;

void printNumbers(Framebuffer& screen, const StationSettings& s, const LoadedSatellite& satellite,
                  const LookAngles& a, float dopplerKHz) {
  screen.setTextColour(kNumberColour);
  // Every value keeps the width of its mask, so a value too wide (a
  // downlink in the GHz) is cut there and never runs over a unit label.
  screen.printAt(9, 7, formatInMask("###.##", dopplerKHz));
  screen.printAt(11, 8, formatInMask("#####", float(s.uplinkMHz)));
  screen.printAt(12, 8, formatInMask("#####", float(s.downlinkMHz)));
  screen.printAt(25, 21, formatInMask("####.#", a.azimuthDeg));
  screen.printAt(25, 28, formatInMask("####.#", a.elevationDeg));
  screen.printAt(25, 35, formatInMask("#######", a.rangeKm));
  screen.printAt(25, 47, formatInMask("##.#", a.rangeRateKmS));
  screen.printAt(4, 71, isSunName(s.satelliteName) ? std::string(kNoValue)
                                                    : formatInMask("######", a.orbitNumber));
  screen.printAt(5, 69, formatInMask("###.#", satellite.ephemeris.meanMotionRevPerDay()));
  screen.printAt(6, 71, formatInMask("######", a.meanAnomaly256));
  screen.printAt(7, 69, formatInMask("####.#", a.subLatitudeDeg));
  screen.printAt(8, 69, formatInMask("####.#", a.subLongitudeDeg));
  screen.printAt(9, 69, a.heightKm > kHeightShownMaxKm ? std::string(kNoValue)
                                                       : formatInMask("######", a.heightKm));
  screen.printAt(21, 23, a.elevationDeg > 0 ? "Above horizon" : "Below horizon");
}

// The pointer is redrawn in every pass; the old one is erased (and the frame
// it crossed repaired) only when a rounded angle moved, about 0.01 degree.
// Every third degree of the remembered track; entries never written mark the
// centre.
void plotRememberedTrack(Framebuffer& screen, const TrackPoints& trackPoints) {
  for (std::size_t i = 0; i <= 360; i += 3) screen.setPixel(trackPoints.x[i], trackPoints.y[i], kTrackColour);
}

// The pass's line under the remembered track, when "R" has shown that.
void drawPassLines(Framebuffer& screen, const TrackingState& t, const TrackPoints& trackPoints,
                   const std::vector<PassPoint>& passTrack) {
  drawPassTrack(screen, passTrack);
  if (t.rememberedTrackShown) plotRememberedTrack(screen, trackPoints);
}

// The pass's line goes back over whatever the erased pointer whitened of it,
// under the new pointer.
void movePointer(Framebuffer& screen, TrackingState& t, TrackPoints& trackPoints, const LookAngles& a,
                 const std::vector<PassPoint>& passTrack) {
  const float elevation100 = float(std::floor(double(a.elevationDeg) * 100));
  const float azimuth100 = float(std::floor(double(a.azimuthDeg) * 100));
  if (elevation100 != t.lastElevation100 || azimuth100 != t.lastAzimuth100) {
    erasePointer(screen, t.pointerX, t.pointerY);
    repairPlotFrame(screen);
    drawPassLines(screen, t, trackPoints, passTrack);
  }
  const PlotPoint tip = plotPoint(a.azimuthDeg, a.elevationDeg);
  drawPointer(screen, tip.x, tip.y, a.elevationDeg);
  rememberTrackPoint(trackPoints, a.azimuthDeg, tip);
  t.pointerX = tip.x;
  t.pointerY = tip.y;
  t.lastElevation100 = elevation100;
  t.lastAzimuth100 = azimuth100;
}

// Without the port's pulses to pace it, the loop waits after drawing: until
// the next second, or as soon as the radio or the rotator needs a new
// command (hardware/pass_pace.h); a key ends the wait.
void waitForNextPass(TrackingParts parts, const LookAngles& equipment, UtcInstant equipmentAt) {
  const PaceSample now{equipmentAt, equipment.rangeRateKmS, parts.radio.command.receiveHz,
                       parts.radio.command.transmitHz, equipment.azimuthDeg, equipment.elevationDeg};
  const int millisecond = int(((equipmentAt.unixMillis % kMillisPerSecond) + kMillisPerSecond) % kMillisPerSecond);
  parts.platform.host.idleUntilKey(passWait(parts.tracking.lastPace, now, parts.settings.dopplerStepHz,
                                            parts.settings.rotatorStepDeg, millisecond));
  parts.tracking.lastPace = now;
}

}  // namespace

void showPassGlance(TrackingParts parts, const ClockReading& reading) {
  Framebuffer& screen = parts.platform.screen;
  const PassGlance glance =
      glanceAtPass(parts.passWatch, parts.satellite, parts.settings, instantOfUnixSeconds(unixSecondsOf(reading)));
  if (glance.newPass) {
    // The line of the pass before goes with everything else on the plot.
    drawPlotFrame(screen);
    parts.tracking.rememberedTrackShown = false;
    drawPassTrack(screen, passTrackOf(parts.passWatch));
  }
  showGlance(screen, reading, glance.countdown);
  showCountdownLine(screen, glance.countdown);
  soundCue(parts.platform.tones, parts.settings, glance.cue);
}

void showTrackingPass(TrackingParts parts, const LookAngles& angles) {
  showTrackingPass(parts, angles, angles, instantOf(parts.platform.clock.now()));
}

void showTrackingPass(TrackingParts parts, const LookAngles& angles, const LookAngles& equipment, UtcInstant equipmentAt) {
  Framebuffer& screen = parts.platform.screen;
  const float dopplerKHz = shownDopplerKHz(frequencyPlanOf(parts.settings, parts.tuning), parts.satellite, angles);
  steerRotator(parts.rotator, parts.tracking.rotatorPlanner, parts.settings, equipmentAt, equipment.azimuthDeg,
               equipment.elevationDeg, equipmentLookAhead(parts.satellite));
  updateDopplerCorrection(parts.doppler, parts.settings, dopplerKHz);
  // A turn in a passband (of either dial) moves the place, which the
  // satellite's memory keeps for the next pass.
  bool turned = false;
  if (const std::optional<DialReport> dial = parts.equipment.dopplerOutput().dialReport())
    turned = followTunedDial(parts.radio, parts.settings, parts.tuning, *dial, equipment.rangeRateKmS);
  if (const std::optional<DialReport> dial = parts.equipment.dopplerOutput().transmitDialReport())
    turned = followTunedTransmitDial(parts.radio, parts.settings, parts.tuning, *dial, equipment.rangeRateKmS) ||
             turned;
  if (turned && parts.tuning.transmitter)
    parts.satellites[parts.tuning.catalogueNumber] =
        rememberedTuning(parts.tuning, parts.satellites[parts.tuning.catalogueNumber]);
  const StationSettings working = workingSettings(parts.settings, parts.tuning);
  updateRadioCommand(parts.radio, working, equipment.rangeRateKmS);
  setRadioSetup(parts.radio.command, parts.settings, parts.tuning, equipment.rangeRateKmS);

  setScreenWindow(screen);
  drawMeterNeedle(screen, kMeterAnchorX, kMeterAnchorY, parts.doppler.meterValue, parts.tracking.lastMeterValue);
  setPlotWindow(screen);
  parts.tracking.lastMeterValue = parts.doppler.meterValue;

  sendOutput(parts.outputs(), parts.rotator, parts.doppler.code, parts.radio.command);

  printNumbers(screen, working, parts.satellite, angles, dopplerKHz);
  showTransmitterPanel(screen, parts.tuning, frequenciesInUse(parts.tuning, parts.settings),
                       linkDoppler(frequencyPlanOf(working), equipment.rangeRateKmS));
  showLinkPanel(screen, parts.equipment);
  const RotatorPlanner& planner = parts.tracking.rotatorPlanner;
  showPassWay(screen, parts.settings, planner.way(), planner.offTargetSeconds());
  movePointer(screen, parts.tracking, parts.trackPoints, angles, passTrackOf(parts.passWatch));
  if (!parts.platform.port.isActive()) waitForNextPass(parts, equipment, equipmentAt);
}

std::optional<Screen> runTrackingPass(TrackingParts parts) {
  Framebuffer& screen = parts.platform.screen;
  const ClockReading reading = parts.platform.clock.now();
  const std::string date = dateText(reading);
  if (date != parts.tracking.lastDateText) {
    drawDateHeader(screen, date);
    parts.tracking.lastDateText = date;
  }
  screen.printAt(3, 53, timeText(reading));
  // The same reading as the texts, so the numbers belong to the second shown.
  parts.clockNow = dayNumberOf(reading);
  showSetAge(screen, setAgeDays(parts.satellite, *parts.clockNow));
  showPassGlance(parts, reading);
  const ModelLook look = parts.satellite.ephemeris.at(instantOfUnixSeconds(unixSecondsOf(reading)),
                                                      &parts.tracking.ephemerisCursor);
  if (!showModelStatus(parts.platform, parts.tracking, look))
    return handleTrackingKey(parts, parts.platform.host.pollKey(), parts.doppler.currentDopplerKHz);
  const LookAngles& angles = look.angles;
  const float dopplerKHz = shownDopplerKHz(frequencyPlanOf(parts.settings, parts.tuning), parts.satellite, angles);
  parts.doppler.currentDopplerKHz = dopplerKHz;
  // The rotator and the radio take the position of this very moment (that
  // of the second, should the model fail just there).
  const UtcInstant moment = instantOf(reading);
  const ModelLook atMoment = equipmentPosition(parts.satellite, moment, &parts.tracking.ephemerisCursor);
  showTrackingPass(parts, angles, atMoment.ok() ? atMoment.angles : angles, moment);
  return handleTrackingKey(parts, parts.platform.host.pollKey(), dopplerKHz);
}

std::optional<Screen> handleTrackingKey(TrackingParts parts, const KeyCode& key, float dopplerKHz) {
  if (key.empty()) return std::nullopt;
  if (key == "0") {
    zeroDopplerReference(parts.doppler, parts.outputs(), parts.rotator);
    return std::nullopt;
  }
  if (key == "x") return Screen::TrackingTransmitterPage;
  if (key == "b") {
    toggleBeacon(parts.tuning);
    return std::nullopt;
  }
  switch (lastCharOf(key)) {
    case kEsc: return Screen::Main;
    case kEnter: resetDopplerReference(parts.doppler, parts.outputs(), parts.rotator, dopplerKHz); break;
    case scan::F6: return Screen::PassSearch;
    case scan::Delete:
      drawPlotFrame(parts.platform.screen);
      parts.tracking.rememberedTrackShown = false;
      drawPassTrack(parts.platform.screen, passTrackOf(parts.passWatch));
      break;
    case scan::Insert:
      parts.tracking.rememberedTrackShown = true;
      drawPassLines(parts.platform.screen, parts.tracking, parts.trackPoints, passTrackOf(parts.passWatch));
      break;
    default: break;
  }
  return std::nullopt;
}

}  // namespace ky
