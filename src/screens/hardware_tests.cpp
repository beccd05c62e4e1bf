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
};

SettingRange within(const SettingRange& range, double lowest, double highest) {
  return {std::max(range.lowest, lowest), std::min(range.highest, highest)};
}

TestRanges testRangesOf(const StationSettings& settings, const std::optional<RotatorRange>& reported) {
  const SettingRange azimuth = rangeInForce(settings, &StationSettings::azimuthMaxDeg).value();
  const SettingRange elevation = rangeInForce(settings, &StationSettings::elevationMaxDeg).value();
  TestRanges ranges{azimuth, elevation, azimuth, elevation};
  if (hasRotatorAddress(settings) && reported) {
    ranges.sendAzimuth = within(azimuth, reported->minAzimuthDeg, reported->maxAzimuthDeg);
    ranges.sendElevation = within(elevation, reported->minElevationDeg, reported->maxElevationDeg);
  }
  return ranges;
}

bool isInside(const SettingRange& range, float angleDeg) {
  return double(angleDeg) >= range.lowest && double(angleDeg) <= range.highest;
}

// Under an angle that was not sent, why: "400 not sent: only 0...360",
// "-170 not sent: status not in use". The azimuth's from column 10, a blank
// short of the elevation's, that from column 45 to the row's end; the angle
// is left out only where it does not fit.
constexpr int kRefusalRow = 14;
constexpr int kAzimuthColumn = 10, kElevationColumn = 45;
constexpr std::size_t kAzimuthRoom = kElevationColumn - kAzimuthColumn - 1;
constexpr std::size_t kElevationRoom = Framebuffer::kColumns - kElevationColumn + 1;
constexpr double kLargestAngleShown = 99999;

std::string notSentText(float angleDeg, std::string_view why, std::size_t room) {
  const std::string reason = "not sent: " + std::string(why);
  if (!std::isfinite(angleDeg) || std::fabs(double(angleDeg)) > kLargestAngleShown) return fillRoom(reason, room);
  const std::string withAngle = std::to_string(std::lround(angleDeg)) + " " + reason;
  return fillRoom(withAngle.size() <= room ? withAngle : reason, room);
}

std::string outsideText(const SettingRange& range) { return "only " + rangeText(range); }

// What last went out in the degrees the page shows: with a rotator address
// only what its link took (nothing while no link is open for it).
std::optional<RotatorAngles> sentToRotator(HardwareTestParts parts) {
  const RotatorOutput& output = parts.outputs().rotator;
  const bool link = output.status().phase != LinkStatus::Phase::Unused;
  if (link != hasRotatorAddress(parts.settings)) return std::nullopt;
  return output.lastSent();
}

// Why a command inside the range did not go out: the equipment's status
// keeps it from the link, or the port has no device.
std::string unsentWhy(const StationSettings& settings) {
  if (!hasRotatorAddress(settings)) return "port off";
  return settings.rotatorEnabled == 1 ? "no rotator link" : "status not in use";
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

// Why the Doppler test's pulses reach no correction circuit, if they do
// not: a radio on a link takes the correction as frequencies (the port's
// lines stay idle), and a port without a device writes nothing. Empty when
// they go out.
std::string whyNoPulses(HardwareTestParts parts) {
  if (parts.outputs().doppler.status().phase != LinkStatus::Phase::Unused)
    return "the radio on its link takes the correction";
  const std::string state = parts.platform.port.stateText(parts.settings.lptAddress);
  return state.rfind("off:", 0) == 0 ? "port " + state : "";
}

// Under the page's keys, so that a count of pulses is never shown for
// pulses that went nowhere.
constexpr int kNoPulsesRow = 20, kNoPulsesColumn = 10;
constexpr std::size_t kNoPulsesRoom = Framebuffer::kColumns - kNoPulsesColumn + 1;
void drawNoPulsesNote(Framebuffer& screen, const std::string& why) {
  if (why.empty()) return;
  screen.printAt(kNoPulsesRow, kNoPulsesColumn, cutToRoom("No pulses given: " + why, kNoPulsesRoom));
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

void drawRotatorTestValues(Framebuffer& screen, const std::optional<RotatorAngles>& sent) {
  clearToRowEnd(screen, kPromptRow, 10);  // a long reply reaches past 38 columns
  // Nothing is shown as "now" before an angle went out.
  constexpr std::string_view kNone = " none   ";
  screen.printAt(13, 18, sent ? formatInMask("#### deg", sent->azimuthDeg) : std::string(kNone));
  screen.printAt(13, 54, sent ? formatInMask("#### deg", sent->elevationDeg) : std::string(kNone));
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
  // The working angles start from the command; "now" shows what went out.
  float azimuthDeg = onLink ? parts.rotator.linkCommand.azimuthDeg : parts.rotator.azimuthCommandDeg;
  float elevationDeg = onLink ? parts.rotator.linkCommand.elevationDeg : parts.rotator.elevationCommandDeg;
  const auto lastSent = [&] { return sentToRotator(parts); };

  drawRotatorTestFrame(screen);
  drawRotatorTestValues(screen, lastSent());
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
      const std::size_t room = azimuth ? kAzimuthRoom : kElevationRoom;
      if (isInside(sendable, asked)) {
        azimuthDeg = newAzimuthDeg;
        elevationDeg = newElevationDeg;
        commandRotator(parts.rotator, parts.settings, {azimuthDeg, elevationDeg});
        dischargeIntegrator(parts);
        const RotatorState& c = parts.rotator;
        const RotatorAngles commanded = onLink ? c.linkCommand : RotatorAngles{c.azimuthCommandDeg, c.elevationCommandDeg};
        const bool wentOut = lastSent() == commanded;
        screen.printAt(kRefusalRow, column,
                       wentOut ? std::string(room, ' ') : notSentText(asked, unsentWhy(parts.settings), room));
      } else {
        screen.printAt(kRefusalRow, column, notSentText(asked, outsideText(sendable), room));
      }
    }
    drawRotatorTestValues(screen, lastSent());
  }
}

Screen runDopplerTest(HardwareTestParts parts) {
  Platform& platform = parts.platform;
  std::deque<KeyCode> typedAhead;  // keys typed during a run of pulses
  drawDopplerTestPage(platform.screen);
  drawNoPulsesNote(platform.screen, whyNoPulses(parts));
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
    // A run of pulses that go nowhere is not counted out: the page says why.
    const std::string why = whyNoPulses(parts);
    drawNoPulsesNote(platform.screen, why);
    if (last == kEnter) {
      dischargeIntegrator(parts);
      continue;
    }
    const bool pulses = why.empty();
    if (key == "1") {
      if (pulses) runPulses(parts, 100, typedAhead);
    } else if (key == "2") {
      if (pulses) runPulses(parts, -100, typedAhead);
    } else if (key == "3") {
      if (pulses) runContinuous(parts);
    } else if (last == scan::Up) {
      if (pulses) runPulses(parts, 1, typedAhead);
    } else if (last == scan::Down) {
      if (pulses) runPulses(parts, -1, typedAhead);
    } else {
      continue;
    }
    if (!pulses) continue;
    drawDopplerTestPage(platform.screen);
    drawNoPulsesNote(platform.screen, whyNoPulses(parts));
  }
}

}  // namespace ky
