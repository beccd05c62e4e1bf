// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/tracking_pass.h"

#include <cmath>
#include <string>

#include "hardware/doppler_correction.h"
#include "hardware/equipment_outputs.h"
#include "hardware/radio_frequency.h"
#include "hardware/rotator_command.h"
#include "orbit/instant_look_angles.h"
#include "orbit/time_base.h"
#include "calendar/unix_seconds.h"
#include "platform/clock_text.h"
#include "station/element_reader.h"
#include "format/format_using.h"
#include "text/main_panels.h"
#include "state/program.h"
#include "tracking/doppler_meter.h"
#include "tracking/equipment_position.h"
#include "tracking/link_panel.h"
#include "tracking/model_status.h"
#include "tracking/pass_way_panel.h"
#include "plot/track_points.h"
#include "tracking/polar_plot.h"

namespace ky {

namespace {

constexpr float kHeightShownMaxKm = 999999;
constexpr std::string_view kNoValue = " ---- ";
constexpr int kNumberColour = 8;
constexpr int kTrackColour = 7;

void printNumbers(Program& program, const LookAngles& a) {
  Framebuffer& screen = program.platform.screen;
  const StationSettings& s = program.settings;
  screen.setTextColour(kNumberColour);
  // Every value keeps the width of its mask, so a value too wide (a
  // downlink in the GHz) is cut there and never runs over a unit label.
  screen.printAt(9, 7, formatInMask("###.##", a.dopplerKHz));
  screen.printAt(11, 8, formatInMask("#####", float(s.uplinkMHz)));
  screen.printAt(12, 8, formatInMask("#####", float(s.downlinkMHz)));
  screen.printAt(25, 21, formatInMask("####.#", a.azimuthDeg));
  screen.printAt(25, 28, formatInMask("####.#", a.elevationDeg));
  screen.printAt(25, 35, formatInMask("#######", a.rangeKm));
  screen.printAt(25, 47, formatInMask("##.#", a.rangeRateKmS));
  screen.printAt(4, 71, isSunName(s.satelliteName) ? std::string(kNoValue)
                                                    : formatInMask("######", a.orbitNumber));
  screen.printAt(5, 69, formatInMask("###.#", satelliteInForce(program).ephemeris.meanMotionRevPerDay()));
  screen.printAt(6, 71, formatInMask("######", a.meanAnomaly256));
  screen.printAt(7, 69, formatInMask("####.#", a.subLatitudeDeg));
  screen.printAt(8, 69, formatInMask("####.#", a.subLongitudeDeg));
  screen.printAt(9, 69, a.heightKm > kHeightShownMaxKm ? std::string(kNoValue)
                                                       : formatInMask("######", a.heightKm));
  screen.printAt(21, 23, a.elevationDeg > 0 ? "Above horizon" : "Below horizon");
}

// The pointer is redrawn in every pass; the old one is erased (and the frame
// it crossed repaired) only when a rounded angle moved, about 0.01 degree.
void movePointer(Program& program, const LookAngles& a) {
  Framebuffer& screen = program.platform.screen;
  TrackingState& t = program.tracking;
  const float elevation100 = float(std::floor(double(a.elevationDeg) * 100));
  const float azimuth100 = float(std::floor(double(a.azimuthDeg) * 100));
  if (elevation100 != t.lastElevation100 || azimuth100 != t.lastAzimuth100) {
    erasePointer(screen, t.pointerX, t.pointerY);
    repairPlotFrame(screen);
  }
  const PlotPoint tip = plotPoint(a.azimuthDeg, a.elevationDeg);
  drawPointer(screen, tip.x, tip.y, a.elevationDeg);
  rememberTrackPoint(program.trackPoints, a.azimuthDeg, tip);
  t.pointerX = tip.x;
  t.pointerY = tip.y;
  t.lastElevation100 = elevation100;
  t.lastAzimuth100 = azimuth100;
}

// Every third degree of the remembered track; entries never written mark the
// centre.
void plotRememberedTrack(Program& program) {
  for (std::size_t i = 0; i <= 360; i += 3)
    program.platform.screen.setPixel(program.trackPoints.x[i], program.trackPoints.y[i],
                                     kTrackColour);
}

}  // namespace

void showTrackingPass(Program& program, const LookAngles& angles) {
  showTrackingPass(program, angles, angles, instantOf(program.platform.clock.now()));
}

void showTrackingPass(Program& program, const LookAngles& angles, const LookAngles& equipment, UtcInstant equipmentAt) {
  Framebuffer& screen = program.platform.screen;
  steerRotator(program.rotator, program.tracking.rotatorPlanner, program.settings, equipmentAt, equipment.azimuthDeg,
               equipment.elevationDeg, equipmentLookAhead(program));
  updateDopplerCorrection(program.doppler, program.settings, angles.dopplerKHz);
  if (const std::optional<DialReport> dial = program.equipment.doppler().dial())
    followDial(program.radio, program.settings, *dial, equipment.rangeRateKmS);
  updateRadioCommand(program.radio, program.settings, equipment.rangeRateKmS);

  setScreenWindow(screen);
  drawMeterNeedle(screen, kMeterAnchorX, kMeterAnchorY, program.doppler.meterValue,
                  program.tracking.lastMeterValue);
  setPlotWindow(screen);
  program.tracking.lastMeterValue = program.doppler.meterValue;

  sendOutput(outputsOf(program), program.rotator, program.doppler.code, program.radio.command);
  if (!program.platform.port.isActive()) program.platform.host.idle(kIdlePassWait);

  printNumbers(program, angles);
  showLinkPanel(screen, program.equipment);
  showPassWay(screen, program.settings, program.tracking.rotatorPlanner.way());
  movePointer(program, angles);
}

std::optional<Screen> runTrackingPass(Program& program) {
  Framebuffer& screen = program.platform.screen;
  const ClockReading reading = program.platform.clock.now();
  const std::string date = dateText(reading);
  if (date != program.tracking.lastDateText) {
    drawDateHeader(screen, date);
    program.tracking.lastDateText = date;
  }
  screen.printAt(3, 53, timeText(reading));
  // The same reading as the texts, so the numbers belong to the second shown.
  program.clockNow = dayNumberOf(reading);
  showSetAge(screen, setAgeDays(satelliteInForce(program), *program.clockNow));
  const ModelLook look = satelliteInForce(program).ephemeris.at(instantOfUnixSeconds(unixSecondsOf(reading)),
                                                                program.settings.downlinkMHz,
                                                                program.settings.uplinkMHz,
                                                                &program.tracking.ephemerisCursor);
  if (!showModelStatus(program, look))
    return handleTrackingKey(program, program.platform.host.pollKey(), program.doppler.currentDopplerKHz);
  const LookAngles& angles = look.angles;
  program.doppler.currentDopplerKHz = angles.dopplerKHz;
  // The rotator and the radio take the position of this very moment (that
  // of the second, should the model fail just there).
  const UtcInstant moment = instantOf(reading);
  const ModelLook atMoment = equipmentPosition(program, moment, &program.tracking.ephemerisCursor);
  showTrackingPass(program, angles, atMoment.ok() ? atMoment.angles : angles, moment);
  return handleTrackingKey(program, program.platform.host.pollKey(), angles.dopplerKHz);
}

std::optional<Screen> handleTrackingKey(Program& program, const KeyCode& key, float dopplerKHz) {
  if (key.empty()) return std::nullopt;
  if (key == "0") {
    zeroDopplerReference(program.doppler, outputsOf(program), program.rotator);
    return std::nullopt;
  }
  switch (lastCharOf(key)) {
    case kEsc: return Screen::Main;
    case kEnter: resetDopplerReference(program.doppler, outputsOf(program), program.rotator, dopplerKHz); break;
    case scan::F6: return Screen::PassSearch;
    case scan::Delete: drawPlotFrame(program.platform.screen); break;
    case scan::Insert: plotRememberedTrack(program); break;
    default: break;
  }
  return std::nullopt;
}

}  // namespace ky
