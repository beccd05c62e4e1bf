// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/hardware_tests.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <string>

#include "hardware/doppler_correction.h"
#include "hardware/equipment_outputs.h"
#include "hardware/rotator_command.h"
#include "platform/key_codes.h"
#include "screens/data_settings.h"
#include "screens/equipment_rules.h"
#include "format/field_room.h"
#include "format/format_using.h"
#include "text/line_prompt.h"
#include "station/settings_table.h"
#include "text/row_clear.h"

namespace ky {
namespace {

using std::chrono::milliseconds;

constexpr int kCounterRow = 18;

float clamped(float value, const SettingRange& range) {
  if (value < range.lowest) return float(range.lowest);
  if (value > range.highest) return float(range.highest);
  return value;
}

// The angles the page may send: 0..360 and 0..90 for the port's
// converters; with a rotator address the rotator's own degrees, as far as
// its limits may be set, and within the range the rotator reported at its
// connection, if it did (it refuses a command outside that).
struct TestRanges {
  SettingRange azimuth, elevation;  // where the steps stop
  SettingRange sendAzimuth, sendElevation;  // what can be sent
  std::string_view where;  // "on the port", "on the rotator"
};

SettingRange within(const SettingRange& range, double lowest, double highest) {
  return {std::max(range.lowest, lowest), std::min(range.highest, highest)};
}

TestRanges testRangesOf(const StationSettings& settings, const std::optional<RotatorRange>& reported) {
  const SettingRange azimuth = rangeInForce(settings, &StationSettings::azimuthMaxDeg).value();
  const SettingRange elevation = rangeInForce(settings, &StationSettings::elevationMaxDeg).value();
  TestRanges ranges{azimuth, elevation, azimuth, elevation, "on the port"};
  if (!hasRotatorAddress(settings)) return ranges;
  ranges.where = "on the rotator";
  if (reported) {
    ranges.sendAzimuth = within(azimuth, reported->minAzimuthDeg, reported->maxAzimuthDeg);
    ranges.sendElevation = within(elevation, reported->minElevationDeg, reported->maxElevationDeg);
  }
  return ranges;
}

bool isInside(const SettingRange& range, float angleDeg) {
  return double(angleDeg) >= range.lowest && double(angleDeg) <= range.highest;
}

// Under an angle that was not sent: "400 not sent: 0...360 on the port",
// filling the room of its half of the page (the angle left out where it does
// not fit).
// The azimuth's from column 10 up to the elevation's, that from column 45
// to the row's end.
constexpr int kRefusalRow = 14;
constexpr int kAzimuthColumn = 10, kElevationColumn = 45;
std::string notSentText(float angleDeg, const SettingRange& range, std::string_view where, std::size_t room) {
  const std::string degrees = degreeRangeText(range);  // "0...360 deg"
  const std::string why = "not sent: " + degrees.substr(0, degrees.size() - 4) + " " + std::string(where);
  const std::string withAngle = std::to_string(std::lround(angleDeg)) + " " + why;
  return fillRoom(withAngle.size() <= room ? withAngle : why, room);
}

// False for Esc and an empty reply: the angle stays as it was and nothing is
// sent. The reply is taken as given; whether it can be sent is told after.
bool promptAngle(Platform& platform, std::string_view axis, const SettingRange& range, float& angleDeg) {
  platform.screen.locate(kPromptRow, 10);
  const std::optional<double> reply = promptNumber(platform, std::string(axis) + degreeRangeText(range));
  if (!reply) return false;
  angleDeg = static_cast<float>(*reply);
  return true;
}

// Both Doppler lines at once: the integrator is emptied and the correction
// counts again from the present Doppler shift. The converters are loaded with
// the commanded angles in the same output.
void dischargeIntegrator(HardwareTestParts parts) {
  resetDopplerReference(parts.doppler, parts.outputs(), parts.rotator, parts.doppler.currentDopplerKHz);
}

// What one rotator test key asks for: a new azimuth or elevation (the
// other axis stays), nothing after a prompt left without a value, or
// nothing at all for a key that is no rotator command. The steps stop at the
// ends of the page's range, as its fixed angles are given; a typed angle is
// taken as it is.
enum class RotatorKey { Azimuth, Elevation, Unchanged, Ignored };

RotatorKey applyRotatorKey(Platform& platform, const KeyCode& key, const TestRanges& ranges, float& azimuthDeg,
                           float& elevationDeg) {
  const auto asked = [](bool given, RotatorKey axis) { return given ? axis : RotatorKey::Unchanged; };
  if (key == "2") return asked(promptAngle(platform, "AZ, ", ranges.sendAzimuth, azimuthDeg), RotatorKey::Azimuth);
  if (key == "5")
    return asked(promptAngle(platform, "EL, ", ranges.sendElevation, elevationDeg), RotatorKey::Elevation);
  if (key == "1") {
    azimuthDeg = 360;
  } else if (key == "3") {
    azimuthDeg = 0;
  } else if (key == "4") {
    elevationDeg = 90;
    return RotatorKey::Elevation;
  } else if (key == "6") {
    elevationDeg = 0;
    return RotatorKey::Elevation;
  } else if (lastCharOf(key) == scan::Left) {
    azimuthDeg = clamped(static_cast<float>(double(azimuthDeg) + 1), ranges.azimuth);
  } else if (lastCharOf(key) == scan::Right) {
    azimuthDeg = clamped(static_cast<float>(double(azimuthDeg) - 1), ranges.azimuth);
  } else if (lastCharOf(key) == scan::Up) {
    elevationDeg = clamped(static_cast<float>(double(elevationDeg) + 1), ranges.elevation);
    return RotatorKey::Elevation;
  } else if (lastCharOf(key) == scan::Down) {
    elevationDeg = clamped(static_cast<float>(double(elevationDeg) - 1), ranges.elevation);
    return RotatorKey::Elevation;
  } else {
    return RotatorKey::Ignored;
  }
  return RotatorKey::Azimuth;
}

// A close request or a signal ends the program at once, whatever the page
// is doing: the pauses keep the window alive but never throw.
void endIfQuitRequested(EventHost& host) {
  if (host.quitRequested()) throw QuitRequested();
}

// |count| single pulses, up for a positive count and down for a negative
// one, about a second apart, with the pulse number shown. Between pulses the
// keyboard is read: Esc stops the run, any other key is kept in `typedAhead`
// for the page once the run is over. A close ends the run at the end of the
// half second it came in.
void runPulses(HardwareTestParts parts, int count, std::deque<KeyCode>& typedAhead) {
  Framebuffer& screen = parts.platform.screen;
  Port& port = parts.platform.port;
  EventHost& host = parts.platform.host;
  const DopplerCode code = count > 0 ? DopplerCode::Up : DopplerCode::Down;
  const int arrowColumn = count > 0 ? 6 : 5;
  const char* arrow = count > 0 ? "->" : "<-";
  const int pulses = count > 0 ? count : -count;
  parts.doppler.code = code;
  for (int i = 1; i <= pulses; ++i) {
    sendOutput(parts.outputs(), parts.rotator, code);
    port.pause(milliseconds(500));
    endIfQuitRequested(host);
    screen.printAt(kCounterRow, arrowColumn, arrow);
    std::string counter = " ";
    counter += std::to_string(i);
    counter += ' ';
    screen.printAt(kCounterRow, 12, counter);
    port.pause(milliseconds(500));
    screen.printAt(kCounterRow, arrowColumn, "  ");
    if (i == pulses) break;  // keys typed during the last pulse are the page's
    for (KeyCode key = host.pollKey(); !key.empty(); key = host.pollKey()) {
      if (lastCharOf(key) == kEsc) return;
      if (typedAhead.size() < EventHost::kKeyQueueCapacity) typedAhead.push_back(key);
    }
  }
}

// Up and down pulses in turn, a second apart, until a key is pressed. Any
// key ends it, as Esc does, and is used up: the operator stops the pulses
// with whatever key is at hand and then chooses again.
void runContinuous(HardwareTestParts parts) {
  Framebuffer& screen = parts.platform.screen;
  Port& port = parts.platform.port;
  EventHost& host = parts.platform.host;
  for (;;) {
    parts.doppler.code = DopplerCode::Up;
    sendOutput(parts.outputs(), parts.rotator, DopplerCode::Up);
    screen.printAt(kCounterRow, 5, " ->");
    port.pause(milliseconds(1000));
    endIfQuitRequested(host);
    parts.doppler.code = DopplerCode::Down;
    sendOutput(parts.outputs(), parts.rotator, DopplerCode::Down);
    screen.printAt(kCounterRow, 5, "<- ");
    port.pause(milliseconds(1000));
    if (!host.pollKey().empty()) return;
  }
}

}  // namespace

void drawRotatorTestFrame(Framebuffer& screen) {
  beginSettingsPage(screen, "*****   Rotator  test    *****   ");
  screen.printAt(6, 10, "AZ/EL angles can be given for testing rotator hardware.");
  screen.printAt(7, 10, "(limits not effective).");
  screen.printAt(9, 10, "for stepping:   AZ  <- -> keys");
  screen.printAt(10, 10, "                EL  up/dn keys");
  screen.printAt(13, 10, "AZ: now");
  screen.printAt(15, 14, "1.   360 deg");
  screen.printAt(16, 14, "2.   give AZ");
  screen.printAt(17, 14, "3.     0 deg");
  screen.printAt(13, 45, "EL: now");
  screen.printAt(15, 49, "4.    90 deg");
  screen.printAt(16, 49, "5.   give EL");
  screen.printAt(17, 49, "6.     0 deg");
  screen.printAt(28, 10, "<esc>  out");
}

void drawRotatorTestValues(Framebuffer& screen, float azimuthDeg, float elevationDeg) {
  clearToRowEnd(screen, kPromptRow, 10);  // a long reply reaches past 38 columns
  screen.printAt(13, 18, formatInMask("#### deg", azimuthDeg));
  screen.printAt(13, 54, formatInMask("#### deg", elevationDeg));
}

void drawDopplerTestPage(Framebuffer& screen) {
  beginSettingsPage(screen, "*****   Doppler electronics test   ***   ");
  screen.printAt(6, 10, "For adjusting correction electronics:");
  screen.printAt(9, 10, "up/dn keys for stepping");
  screen.printAt(10, 10, "enter for integrator discharge");
  screen.printAt(28, 10, "<esc>  out");
  screen.printAt(kCounterRow, 12, std::string(6, ' '));
  screen.printAt(13, 14, "1.   100 pulses up");
  screen.printAt(14, 14, "2.   100 pulses down");
  screen.printAt(15, 14, "3.   continuous up/down");
}

Screen runRotatorTest(HardwareTestParts parts) {
  Platform& platform = parts.platform;
  Framebuffer& screen = platform.screen;
  // In the rotator's own degrees with a rotator address.
  const bool onLink = hasRotatorAddress(parts.settings);
  // The angles last sent: the page shows these as "now".
  float azimuthDeg = onLink ? parts.rotator.linkCommand.azimuthDeg : parts.rotator.azimuthCommandDeg;
  float elevationDeg = onLink ? parts.rotator.linkCommand.elevationDeg : parts.rotator.elevationCommandDeg;

  drawRotatorTestFrame(screen);
  drawRotatorTestValues(screen, azimuthDeg, elevationDeg);
  for (;;) {
    const KeyCode key = platform.host.waitKey();
    if (leavesSettingsPage(key)) return Screen::Main;
    // The range a rotator on a link reports may come with its connection.
    const TestRanges ranges = testRangesOf(parts.settings, parts.equipment.rotatorRange());
    float newAzimuthDeg = azimuthDeg, newElevationDeg = elevationDeg;
    const RotatorKey applied = applyRotatorKey(platform, key, ranges, newAzimuthDeg, newElevationDeg);
    if (applied == RotatorKey::Ignored) continue;
    if (applied != RotatorKey::Unchanged) {
      const bool azimuth = applied == RotatorKey::Azimuth;
      const float asked = azimuth ? newAzimuthDeg : newElevationDeg;
      const SettingRange& sendable = azimuth ? ranges.sendAzimuth : ranges.sendElevation;
      const int column = azimuth ? kAzimuthColumn : kElevationColumn;
      const std::size_t room = std::size_t(azimuth ? kElevationColumn - kAzimuthColumn
                                                   : Framebuffer::kColumns - kElevationColumn + 1);
      if (isInside(sendable, asked)) {
        azimuthDeg = newAzimuthDeg;
        elevationDeg = newElevationDeg;
        commandRotator(parts.rotator, parts.settings, {azimuthDeg, elevationDeg});
        dischargeIntegrator(parts);
        screen.printAt(kRefusalRow, column, std::string(room, ' '));
      } else {
        screen.printAt(kRefusalRow, column, notSentText(asked, sendable, ranges.where, room));
      }
    }
    drawRotatorTestValues(screen, azimuthDeg, elevationDeg);
  }
}

Screen runDopplerTest(HardwareTestParts parts) {
  Platform& platform = parts.platform;
  std::deque<KeyCode> typedAhead;  // keys typed during a run of pulses
  drawDopplerTestPage(platform.screen);
  for (;;) {
    KeyCode key;
    if (typedAhead.empty()) {
      key = platform.host.waitKey();
    } else {
      key = typedAhead.front();
      typedAhead.pop_front();
    }
    if (leavesSettingsPage(key)) return Screen::Main;
    const char last = lastCharOf(key);
    if (last == kEnter) {
      dischargeIntegrator(parts);
      continue;
    }
    if (key == "1") {
      runPulses(parts, 100, typedAhead);
    } else if (key == "2") {
      runPulses(parts, -100, typedAhead);
    } else if (key == "3") {
      runContinuous(parts);
    } else if (last == scan::Up) {
      runPulses(parts, 1, typedAhead);
    } else if (last == scan::Down) {
      runPulses(parts, -1, typedAhead);
    } else {
      continue;
    }
    drawDopplerTestPage(platform.screen);
  }
}

}  // namespace ky
