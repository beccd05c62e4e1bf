// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_cycle.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/equipment_outputs.h"
#include "hardware/link_timing.h"
#include "orbit/time_base.h"
#include "calendar/next_second.h"
#include "calendar/unix_seconds.h"
#include "platform/clock_text.h"
#include "platform/error_text.h"
#include "platform/key_codes.h"
#include "screens/help_pages.h"
#include "format/field_room.h"
#include "shell/page_tones.h"
#include "shell/station_block.h"
#include "shell/unsaved_settings_page.h"
#include "text/main_panels.h"
#include "text/message_page.h"
#include "station/satellite_memory.h"
#include "station/settings_file.h"
#include "tracking/doppler_meter.h"
#include "tracking/pass_glance.h"

namespace ky {
namespace {

constexpr char kExitText[] = "           Exit                                                           ";

// The status row's exit text: 11 blanks, `text` and, where the row has room
// for both, `end`, padded to the row's 74 characters (a longer text is cut).
std::string exitLine(const std::string& text, std::string_view end) {
  const std::size_t room = std::string_view(kExitText).size() - 11;
  const std::string shown = text.size() + end.size() <= room ? text + std::string(end) : text;
  return std::string(11, ' ') + fillRoom(shown, room);
}

// The satellite panel's name: the one found in the element file ("ISS"
// given, "ISS (ZARYA)" found); the one given for the sun, for a set without
// a name line, and while none is loaded.
std::string_view satelliteShown(const Program& program) {
  const bool named = program.satellite && !program.satellite->elements.name.empty();
  return named ? std::string_view(program.satellite->elements.name) : std::string_view(program.settings.satelliteName);
}

void setLightBackground(Framebuffer& screen) { screen.setPalette(0, 50, 50, 45); }

constexpr std::string_view kAnyKey = "   <any key>";

// From the message page's column to the row's end.
constexpr std::size_t kMessageRoom = Framebuffer::kColumns - kMessageColumn + 1;

// Keeps a line that matters on the screen until a key; at once when the
// window is going.
void holdUntilAKey(EventHost& host) {
  if (host.quitRequested()) return;
  try {
    host.waitKey();
  } catch (const QuitRequested&) {
  }
}

// Shows `text` on the status row until a key, so it is read before the
// window goes. After a close request the window is going: three seconds.
void holdOnStatusRow(Platform& platform, const std::string& text) {
  Framebuffer& screen = platform.screen;
  EventHost& host = platform.host;
  clearStatusRow(screen);
  if (host.quitRequested()) {
    screen.print(cutToRoom(text, 75));
    host.present();
    host.idle(std::chrono::seconds(3));
    return;
  }
  // The key hint where the row has room for it beside the whole text.
  screen.print(text.size() + kAnyKey.size() <= 75 ? text + std::string(kAnyKey) : cutToRoom(text, 75));
  holdUntilAKey(host);
}

// Why the settings were not saved, after a close request or a signal: the
// window is about to go, so the reason must outlive it on standard error.
void reportUnsavedOnTheWayOut(Platform& platform, const std::string& folder, const std::string& reason) {
  std::cerr << "ky_pz: settings not saved: " << reason << " (in " << folder << ")\n";
  holdOnStatusRow(platform, "Settings not saved: " + reason);
}

// Says which values the file could not hold (and kept as they were).
void reportUnwrittenValues(Platform& platform, const std::vector<std::string>& notices) {
  for (const std::string& notice : notices) std::cerr << "ky_pz: settings: " << notice << '\n';
  std::string text = "Not saved: " + notices.front();
  if (notices.size() > 1) text += " (+" + std::to_string(notices.size() - 1) + " more)";
  holdOnStatusRow(platform, text);
}

// The satellites' memories: a damaged file is told on standard error and
// kept aside at the exit; the run goes on without them.
void readSatellitesFile(Program& program) {
  const SatelliteMemoriesRead read = readSatelliteMemories(kSatellitesFileName);
  program.satellites = read.memories;
  program.satellitesInFile = read.text;
  program.keepDamagedSatellites = read.failure.has_value();
  if (read.failure)
    std::cerr << "ky_pz: " << kSatellitesFileName << ": " << plainFailureText(*read.failure)
              << "; the satellites' transmitters are not remembered from it (it is kept as " << kSatellitesFileName
              << ".bad when the program ends)\n";
}

// The satellites' memories at the exit, only when they changed (or the
// damaged file is to be kept aside). A failure is told, and the exit goes on.
void writeSatellitesFile(Program& program) {
  const std::string text = satelliteMemoriesText(program.satellites);
  if (text == program.satellitesInFile && !program.keepDamagedSatellites) return;
  // Nothing remembered and no file: none is made.
  if (program.satellites.empty() && program.satellitesInFile.empty() && !program.keepDamagedSatellites) return;
  const Result<FileReplaced> written =
      writeSatelliteMemories(program.satellites, kSatellitesFileName, program.keepDamagedSatellites);
  if (!written.ok()) {
    std::cerr << "ky_pz: the satellites' transmitters not saved: " << written.text() << '\n';
    holdOnStatusRow(program.platform, "Not saved: " + written.text());
    return;
  }
  program.satellitesInFile = text;
  program.keepDamagedSatellites = false;
  if (!written.value->keptAs.empty())
    std::cerr << "ky_pz: the damaged " << kSatellitesFileName << " is kept as " << written.value->keptAs << '\n';
}

// Whether anything is at `path` (a dangling link is not).
bool somethingIsAt(const char* path) {
  struct stat info {};
  return ::stat(path, &info) == 0 || errno != ENOENT;
}

// Writes the settings file, keeping a damaged one aside, and says what the
// operator should know of it. Returns why it could not be written ("" when
// it was); `notices` gets the values the file could not hold.
std::string saveSettings(Program& program, std::vector<std::string>& notices) {
  Platform& platform = program.platform;
  const SettingsWritten written =
      replaceSettingsFile(program.settings, kSettingsFileName, program.keepDamagedSettings, program.settingsInFile);
  program.settingsInFile = written.saved;
  if (!written.keptAs.empty()) {
    program.keepDamagedSettings = false;
    std::cerr << "ky_pz: the damaged settings file is kept as " << written.keptAs << '\n';
    const std::string note = "Exit   the damaged file is kept as " + written.keptAs;
    platform.screen.printAt(29, 3, exitLine(note, kAnyKey));
    holdUntilAKey(platform.host);
  }
  if (written.keepFailure) {
    program.keepDamagedSettings = false;
    std::cerr << "ky_pz: the damaged settings file could not be kept as " << plainFailureText(*written.keepFailure)
              << '\n';
    platform.screen.printAt(29, 3, exitLine("Exit   (the damaged settings file could not be kept)", kAnyKey));
    holdUntilAKey(platform.host);
  }
  // Saved all the same, but perhaps not for good: said where it can be read later.
  for (const Failure& warning : written.warnings) std::cerr << "ky_pz: settings: " << plainFailureText(warning) << '\n';
  notices = written.notices;
  return written.written ? std::string() : plainFailureText(*written.written.failure);
}

// The clock's next second is a little after this; the wait ends then.
std::chrono::milliseconds untilNextSecond(const ClockReading& reading) {
  return std::chrono::milliseconds(millisToNextSecond(reading.millisecond));
}

}  // namespace

void showMainGlance(Program& program, const ClockReading& reading) {
  const PassGlance glance = glanceAtPass(program.passWatch, satelliteInForce(program), program.settings,
                                         instantOfUnixSeconds(unixSecondsOf(reading)));
  showGlance(program.platform.screen, reading, glance.countdown);
  soundCue(program.platform.tones, program.settings, glance.cue);
}

void startProgram(Program& program) {
  Framebuffer& screen = program.platform.screen;
  screen.clear();
  setLightBackground(screen);
  screen.setPalette(8, 8, 0, 0);
  screen.setPalette(14, 50, 50, 0);
  screen.setPalette(3, 0, 50, 40);
  const Status loaded = loadSettings(program.settings);
  const SettingsRead read = settingsReadOf(loaded);
  const std::string why = loaded ? std::string() : settingsFailureReason(*loaded.failure);
  // What is wrong, for mending the file by hand: the page says only that
  // it could not be used.
  if (read == SettingsRead::Damaged) std::cerr << "ky_pz: " << kSettingsFileName << ": " << why << '\n';
  // A file that is there but could not be read may hold good settings:
  // the operator is told, and the exit leaves it as it is.
  if (read == SettingsRead::Unreadable) {
    program.settingsUnreadable = why;
    std::cerr << "ky_pz: " << kSettingsFileName << " cannot be read: " << why << "; it is not replaced at the exit\n";
  }
  if (read != SettingsRead::Good) {
    program.keepDamagedSettings = read == SettingsRead::Damaged;
    applyDefaultSettings(program.settings);
  }
  program.settingsInFile = program.settings;
  if (read == SettingsRead::Unreadable) {
    const std::string said = std::string(kSettingsFileName) + " cannot be read: " + why;
    showFileMessage(program.platform, kDatfileNotFound, cutToRoom(said, kMessageRoom),
                    "It is not replaced at F7: mend it, then start again");
  } else if (read != SettingsRead::Good) {
    showFileMessage(program.platform, kDatfileNotFound);
  }
  readSatellitesFile(program);
  configureEquipment(program);
}

ClockReading drawMainScreen(Program& program) {
  Framebuffer& screen = program.platform.screen;
  drawPanels(screen);
  drawMainKeys(screen);
  drawMeterScale(screen, kMeterAnchorX, kMeterAnchorY, program.settings.meterSpanKHz);
  const ClockReading now = program.platform.clock.now();
  drawDateHeader(screen, dateText(now));
  drawSatelliteName(screen, satelliteShown(program));
  drawStationBlock(screen, program.settings);
  return now;
}

void drawSatelliteInForce(Program& program, const ClockReading& now) {
  Framebuffer& screen = program.platform.screen;
  drawSatelliteName(screen, satelliteShown(program));
  drawSetAge(screen, setAgeDays(*program.satellite, dayNumberOf(now)));
  const Ephemeris& ephemeris = program.satellite->ephemeris;
  drawModelLabel(screen, nameOf(ephemeris.model()));
  // A set SGP4 refuses is said at once; tracking and the search say it again
  // and show no position.
  if (!ephemeris.failure().empty()) showOnStatusRow(screen, "  " + ephemeris.failure());
  drawGlancePanel(screen);
}

void redrawMainScreen(Program& program) {
  Framebuffer& screen = program.platform.screen;
  setLightBackground(screen);
  screen.clear();
  drawSatelliteInForce(program, drawMainScreen(program));
}

Screen enterMainScreen(Program& program) {
  Framebuffer& screen = program.platform.screen;
  setLightBackground(screen);
  screen.clear();
  // None is in force while the set loads, so a model that cannot be built
  // (OrbitFailure) leaves none.
  program.satellite.reset();
  // One reading for the date and the element set's age.
  const ClockReading now = drawMainScreen(program);
  program.satellite = loadSatellite(program.settings);
  if (!program.satellite) return Screen::DataSettingsNotFound;
  drawSatelliteInForce(program, now);

  for (;;) {
    // The clock and the countdown move on second by second while the
    // screen waits for a key; in between it sleeps.
    const ClockReading reading = program.platform.clock.now();
    showMainGlance(program, reading);
    const KeyCode key = program.platform.host.waitKeyFor(untilNextSecond(reading));
    if (key.empty()) continue;
    if (key == "x") return Screen::TransmitterPage;
    switch (lastCharOf(key)) {
      case scan::F1: {
        const PageTones tones(program);
        runHelpPages(program.platform);
        return Screen::Main;
      }
      case scan::F2: return Screen::Schedule;
      case scan::F3: return Screen::Equipment;
      case scan::F4: return Screen::DataSettings;
      case scan::F5: return Screen::Tracking;
      case scan::F6: return Screen::PassSearch;
      case scan::F7: return Screen::Exit;
      default: break;  // every other key
    }
  }
}

Leaving leaveProgram(Program& program) {
  Platform& platform = program.platform;
  platform.screen.printAt(29, 3, kExitText);
  platform.host.present();
  // A file that could not be read at start is left for the operator to
  // mend, unless it has been taken away since.
  const bool unread = !program.settingsUnreadable.empty() && somethingIsAt(kSettingsFileName);
  const std::string unreadWhy = std::string(kSettingsFileName) + ": " + program.settingsUnreadable;
  std::vector<std::string> notices;
  const std::string failure =
      unread ? std::string(kSettingsFileName) + " could not be read at the start (" + program.settingsUnreadable +
                   "), so it is not replaced"
             : saveSettings(program, notices);
  if (!failure.empty()) {
    const std::string folder = settingsFolderOf(kSettingsFileName);
    if (platform.host.quitRequested())
      reportUnsavedOnTheWayOut(platform, folder, failure);
    else if (unread ? offerGoingBackUnread(platform, folder, unreadWhy) : offerGoingBack(platform, folder, failure))
      return Leaving{failure, true};
    else if (platform.host.quitRequested())
      std::cerr << "ky_pz: settings not saved: " << failure << " (in " << folder << ")\n";
  } else if (!notices.empty()) {
    reportUnwrittenValues(platform, notices);
  }
  writeSatellitesFile(program);
  if (program.settings.rotatorEnabled == 1)
    parkRotator(outputsOf(program), program.settings, program.rotator);
  program.equipment.finish(kLinkExitWait);
  return Leaving{failure, false};
}

}  // namespace ky
