// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/hardware_tests.h"

#include <algorithm>
#include <chrono>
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
// its limits may be set.
struct TestRanges {
  SettingRange azimuth, elevation;
};

TestRanges testRangesOf(const StationSettings& settings) {
  return {rangeInForce(settings, &StationSettings::azimuthMaxDeg).value(),
          rangeInForce(settings, &StationSettings::elevationMaxDeg).value()};
}

// False for Esc and an empty reply: the angle stays as it was and nothing is sent.
bool promptAngle(Platform& platform, std::string_view axis, const SettingRange& range, float& angleDeg) {
  platform.screen.locate(kPromptRow, 10);
  const std::optional<double> reply = promptNumber(platform, std::string(axis) + degreeRangeText(range));
  if (!reply) return false;
  angleDeg = clamped(static_cast<float>(*reply), range);
  return true;
}

// Both Doppler lines at once: the integrator is emptied and the correction
// counts again from the present Doppler shift. The converters are loaded with
// the commanded angles in the same output.
void dischargeIntegrator(HardwareTestParts parts) {
  resetDopplerReference(parts.doppler, parts.outputs(), parts.rotator, parts.doppler.currentDopplerKHz);
}

// Applies one rotator test key to the working angles. Sends when the key
// gave a command; Unchanged for a prompt left without a value; Ignored for a
// key that is no rotator command.
enum class RotatorKey { Sends, Unchanged, Ignored };

RotatorKey applyRotatorKey(Platform& platform, const KeyCode& key, const TestRanges& ranges, float& azimuthDeg,
                           float& elevationDeg) {
  if (key == "2") return promptAngle(platform, "AZ, ", ranges.azimuth, azimuthDeg) ? RotatorKey::Sends : RotatorKey::Unchanged;
  if (key == "5") return promptAngle(platform, "EL, ", ranges.elevation, elevationDeg) ? RotatorKey::Sends : RotatorKey::Unchanged;
  if (key == "1") {
    azimuthDeg = 360;
  } else if (key == "3") {
    azimuthDeg = 0;
  } else if (key == "4") {
    elevationDeg = 90;
  } else if (key == "6") {
    elevationDeg = 0;
  } else if (lastCharOf(key) == scan::Left) {
    azimuthDeg = clamped(static_cast<float>(double(azimuthDeg) + 1), ranges.azimuth);
  } else if (lastCharOf(key) == scan::Right) {
    azimuthDeg = clamped(static_cast<float>(double(azimuthDeg) - 1), ranges.azimuth);
  } else if (lastCharOf(key) == scan::Up) {
    elevationDeg = clamped(static_cast<float>(double(elevationDeg) + 1), ranges.elevation);
  } else if (lastCharOf(key) == scan::Down) {
    elevationDeg = clamped(static_cast<float>(double(elevationDeg) - 1), ranges.elevation);
  } else {
    return RotatorKey::Ignored;
  }
  return RotatorKey::Sends;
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
  const TestRanges ranges = testRangesOf(parts.settings);
  // In the rotator's own degrees with a rotator address.
  const bool onLink = hasRotatorAddress(parts.settings);
  float azimuthDeg = onLink ? parts.rotator.linkCommand.azimuthDeg : parts.rotator.azimuthCommandDeg;
  float elevationDeg = onLink ? parts.rotator.linkCommand.elevationDeg : parts.rotator.elevationCommandDeg;

  drawRotatorTestFrame(platform.screen);
  drawRotatorTestValues(platform.screen, azimuthDeg, elevationDeg);
  for (;;) {
    const KeyCode key = platform.host.waitKey();
    if (leavesSettingsPage(key)) return Screen::Main;
    const RotatorKey applied = applyRotatorKey(platform, key, ranges, azimuthDeg, elevationDeg);
    if (applied == RotatorKey::Ignored) continue;
    if (applied == RotatorKey::Unchanged) {
      drawRotatorTestValues(platform.screen, azimuthDeg, elevationDeg);
      continue;
    }
    commandRotator(parts.rotator, parts.settings, {azimuthDeg, elevationDeg});
    dischargeIntegrator(parts);
    drawRotatorTestValues(platform.screen, azimuthDeg, elevationDeg);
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
